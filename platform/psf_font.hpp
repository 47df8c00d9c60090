// A PC console font in PSF form (version 1 or 2, gzip'd or not), read from the system at
// run time. Each code page 437 byte is given the glyph that the font's Unicode table
// assigns to its character, so any console font in any order serves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class PsfFont {
 public:
  // The font named by TINWEAVE_FONT, else the system's default 8 x 16 console font.
  static std::optional<PsfFont> LoadDefault();
  // Reads a font file; nothing when it cannot be read or is no PSF font.
  static std::optional<PsfFont> Load(const std::string& path);
  // The same from the file's bytes, already unpacked.
  static std::optional<PsfFont> Parse(std::string_view bytes);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Glyph index shown for a code page 437 byte.
  int GlyphOf(std::uint8_t cp437) const { return map_[cp437]; }
  // True when pixel (x, y) of the glyph for the byte is set.
  bool Pixel(std::uint8_t cp437, int x, int y) const {
    const std::uint8_t* row = Row(cp437, y);
    return (row[x >> 3] & (0x80 >> (x & 7))) != 0;
  }
  // The bits of one glyph row, most significant bit leftmost.
  const std::uint8_t* Row(std::uint8_t cp437, int y) const {
    return bitmaps_.data() + static_cast<std::size_t>(map_[cp437]) * glyph_bytes_ +
           static_cast<std::size_t>(y) * row_bytes_;
  }

 private:
  void MapCodePage(const std::vector<std::vector<char32_t>>& unicode);

  int width_ = 8;
  int height_ = 16;
  int glyph_count_ = 0;
  std::size_t row_bytes_ = 1;
  std::size_t glyph_bytes_ = 16;
  std::vector<std::uint8_t> bitmaps_;
  std::array<int, 256> map_{};
};

// The default font path when TINWEAVE_FONT is not set.
inline constexpr std::string_view kDefaultFontPath = "/usr/share/consolefonts/default8x16.psf.gz";

}  // namespace tw
