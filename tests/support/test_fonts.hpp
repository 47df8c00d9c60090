// Console fonts made in memory for the tests: PSF1 and PSF2 files whose glyphs are told
// apart by their bits, with the Unicode tables the tests choose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::test {

// Glyph g's row r holds the byte g + r (wrapped): each glyph differs from every other.
inline std::uint8_t GlyphRowBits(int glyph, int row) {
  return static_cast<std::uint8_t>(glyph + row);
}

inline void PutLe32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// PSF1, 8 pixels wide; `table` gives each glyph its code points (empty: no table).
inline std::string MakePsf1(int glyphs, int height,
                            const std::vector<std::vector<std::uint16_t>>& table) {
  std::string out;
  out.push_back(0x36);
  out.push_back(0x04);
  out.push_back(static_cast<char>((glyphs == 512 ? 0x01 : 0) | (table.empty() ? 0 : 0x02)));
  out.push_back(static_cast<char>(height));
  for (int g = 0; g < glyphs; ++g)
    for (int r = 0; r < height; ++r) out.push_back(static_cast<char>(GlyphRowBits(g, r)));
  if (!table.empty()) {
    for (int g = 0; g < glyphs; ++g) {
      if (g < static_cast<int>(table.size()))
        for (std::uint16_t code : table[static_cast<std::size_t>(g)]) {
          out.push_back(static_cast<char>(code & 0xFF));
          out.push_back(static_cast<char>(code >> 8));
        }
      out.push_back(static_cast<char>(0xFF));
      out.push_back(static_cast<char>(0xFF));
    }
  }
  return out;
}

// PSF2 with a UTF-8 table; each entry is a glyph's table text up to its 0xFF.
inline std::string MakePsf2(int glyphs, int width, int height,
                            const std::vector<std::string>& table) {
  const int row_bytes = (width + 7) / 8;
  std::string out = "\x72\xB5\x4A\x86";
  PutLe32(out, 0);
  PutLe32(out, 32);
  PutLe32(out, table.empty() ? 0 : 1);
  PutLe32(out, static_cast<std::uint32_t>(glyphs));
  PutLe32(out, static_cast<std::uint32_t>(row_bytes * height));
  PutLe32(out, static_cast<std::uint32_t>(height));
  PutLe32(out, static_cast<std::uint32_t>(width));
  for (int g = 0; g < glyphs; ++g)
    for (int r = 0; r < height; ++r)
      for (int b = 0; b < row_bytes; ++b) out.push_back(static_cast<char>(GlyphRowBits(g, r)));
  for (const std::string& entry : table) {
    out += entry;
    out.push_back(static_cast<char>(0xFF));
  }
  return out;
}

// A PSF1 font in PC order whose glyphs are solid blocks, the blank excepted: whatever a
// painter writes shows as whole cells of colour.
inline std::string MakeBlockFont(int height) {
  std::string out = {0x36, 0x04, 0x00, static_cast<char>(height)};
  for (int g = 0; g < 256; ++g)
    for (int r = 0; r < height; ++r)
      out.push_back(g == ' ' || g == 0 ? '\0' : static_cast<char>(0xFF));
  return out;
}

}  // namespace tw::test
