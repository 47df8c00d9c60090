/*
 * Reads a console font file through zlib, which passes an uncompressed file through unchanged, and
 * refuses one larger than kMaxFileBytes. Parse then tells PSF1 from PSF2 by the leading magic
 * bytes, takes the glyph geometry from the header and copies the glyph bitmaps. It also collects
 * each glyph's single Unicode characters from the font's table. MapCodePage turns those lists into
 * map_, the glyph index for each of the 256 code page 437 bytes, which Row and Pixel use to locate
 * bitmap bytes.
 */
#include "platform/psf_font.hpp"

#include <zlib.h>

#include <cstdlib>
#include <unordered_map>

#include "platform/cp437.hpp"

namespace tw {

namespace {

// No console font comes near this; a larger file is not one.
constexpr std::size_t kMaxFileBytes = 4u << 20;
// Upper bound on glyph width and height, checked in the PSF2 header and again for both forms after
// parsing.
constexpr int kMaxGlyphSide = 64;

constexpr std::uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr std::uint8_t kPsf1Has512 = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint8_t kPsf1HasSequences = 0x04;
constexpr std::uint16_t kPsf1Separator = 0xFFFF;
constexpr std::uint16_t kPsf1StartSequence = 0xFFFE;

constexpr std::uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint32_t kPsf2HasTable = 0x01;
constexpr std::size_t kPsf2HeaderBytes = 32;
constexpr std::uint8_t kPsf2Separator = 0xFF;
constexpr std::uint8_t kPsf2StartSequence = 0xFE;

// Little-endian value built from the highest byte down; the 32-byte PSF2 header check guarantees
// four bytes at each offset read.
std::uint32_t Le32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// One UTF-8 character from the font's table; U+FFFD for a malformed one.
char32_t NextUtf8(std::string_view b, std::size_t& at, std::size_t end) {
  const auto lead = static_cast<std::uint8_t>(b[at++]);
  int more = 0;
  char32_t code = lead;
  // The lead byte fixes how many continuation bytes follow and keeps its payload bits; a stray
  // continuation byte is consumed and answered U+FFFD. E.g. E2 94 80: E2 gives 2 more and payload
  // 0x2, then (0x2<<6)|0x14 = 0x94, then (0x94<<6)|0x00 = 0x2500.
  if (lead >= 0xF0) {
    more = 3;
    code = lead & 0x07;
  } else if (lead >= 0xE0) {
    more = 2;
    code = lead & 0x0F;
  } else if (lead >= 0xC0) {
    more = 1;
    code = lead & 0x1F;
  } else if (lead >= 0x80) {
    return 0xFFFD;
  }
  for (; more > 0; --more) {
    // A short or broken sequence leaves `at` on the offending byte, so the table loop reads that
    // byte next.
    if (at >= end) return 0xFFFD;
    const auto next = static_cast<std::uint8_t>(b[at]);
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (next & 0x3F);
    ++at;
  }
  return code;
}

std::optional<std::string> ReadAll(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");  // reads plain files as they are
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  int n = 0;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > kMaxFileBytes) break;
  }
  const bool failed = n < 0 || bytes.size() > kMaxFileBytes;
  gzclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<PsfFont> PsfFont::LoadDefault() {
  const char* chosen = std::getenv("TINWEAVE_FONT");
  return Load(chosen != nullptr && *chosen != '\0' ? chosen : std::string(kDefaultFontPath));
}

std::optional<PsfFont> PsfFont::Load(const std::string& path) {
  const auto bytes = ReadAll(path);
  if (!bytes) return std::nullopt;
  return Parse(*bytes);
}

std::optional<PsfFont> PsfFont::Parse(std::string_view b) {
  PsfFont font;
  std::size_t glyphs_at = 0;
  std::vector<std::vector<char32_t>> unicode;
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(b[at]); };

  if (b.size() >= 4 && byte(0) == kPsf1Magic[0] && byte(1) == kPsf1Magic[1]) {
    const std::uint8_t mode = byte(2);
    font.width_ = 8;
    font.height_ = byte(3);
    // PSF1 glyphs are 8 pixels wide with one byte per row, so a glyph takes `height` bytes. E.g.
    // height 16 and 256 glyphs: the table starts at 4 + 16*256 = 4100.
    font.glyph_count_ = (mode & kPsf1Has512) ? 512 : 256;
    glyphs_at = 4;
    font.row_bytes_ = 1;
    font.glyph_bytes_ = static_cast<std::size_t>(font.height_);
    std::size_t at = glyphs_at + font.glyph_bytes_ * static_cast<std::size_t>(font.glyph_count_);
    if (font.height_ == 0 || at > b.size()) return std::nullopt;
    if (mode & (kPsf1HasTable | kPsf1HasSequences)) {
      unicode.resize(static_cast<std::size_t>(font.glyph_count_));
      // Each entry is a run of 16-bit little-endian values ended by kPsf1Separator; values after
      // kPsf1StartSequence belong to sequences and are dropped. A table that is cut short leaves
      // the remaining glyphs with empty lists.
      for (std::size_t glyph = 0; glyph < unicode.size() && at + 1 < b.size(); ++glyph) {
        bool in_sequence = false;
        while (at + 1 < b.size()) {
          const std::uint16_t value = static_cast<std::uint16_t>(byte(at) | (byte(at + 1) << 8));
          at += 2;
          if (value == kPsf1Separator) break;
          if (value == kPsf1StartSequence) in_sequence = true;
          if (!in_sequence) unicode[glyph].push_back(value);
        }
      }
    }
  } else if (b.size() >= kPsf2HeaderBytes && byte(0) == kPsf2Magic[0] && byte(1) == kPsf2Magic[1] &&
             byte(2) == kPsf2Magic[2] && byte(3) == kPsf2Magic[3]) {
    const std::uint32_t header = Le32(b, 8);
    const std::uint32_t flags = Le32(b, 12);
    const std::uint32_t count = Le32(b, 16);
    const std::uint32_t glyph_bytes = Le32(b, 20);
    const std::uint32_t height = Le32(b, 24);
    const std::uint32_t width = Le32(b, 28);
    if (width == 0 || height == 0 || width > kMaxGlyphSide || height > kMaxGlyphSide)
      return std::nullopt;
    font.width_ = static_cast<int>(width);
    font.height_ = static_cast<int>(height);
    font.row_bytes_ = (width + 7) / 8;
    font.glyph_bytes_ = glyph_bytes;
    // glyph_bytes must be the rows times the bytes per row (width 9 gives 2, so height 16 gives
    // 32), which also keeps it nonzero for the division. Dividing checks without overflow that
    // `count` glyphs fit after the header.
    if (count == 0 || count > 65536 || glyph_bytes != font.row_bytes_ * height ||
        header < kPsf2HeaderBytes || header > b.size() || (b.size() - header) / glyph_bytes < count)
      return std::nullopt;
    font.glyph_count_ = static_cast<int>(count);
    glyphs_at = header;
    std::size_t at = glyphs_at + static_cast<std::size_t>(glyph_bytes) * count;
    if (flags & kPsf2HasTable) {
      unicode.resize(count);
      for (std::size_t glyph = 0; glyph < unicode.size() && at < b.size(); ++glyph) {
        bool in_sequence = false;
        while (at < b.size()) {
          if (byte(at) == kPsf2Separator) {
            ++at;
            break;
          }
          if (byte(at) == kPsf2StartSequence) {
            in_sequence = true;
            ++at;
            continue;
          }
          const char32_t code = NextUtf8(b, at, b.size());
          if (!in_sequence) unicode[glyph].push_back(code);
        }
      }
    }
  } else {
    return std::nullopt;
  }
  // Catches a PSF1 height, which its one-byte header field allows up to 255.
  if (font.height_ > kMaxGlyphSide) return std::nullopt;

  const std::size_t total = font.glyph_bytes_ * static_cast<std::size_t>(font.glyph_count_);
  font.bitmaps_.assign(b.begin() + static_cast<std::ptrdiff_t>(glyphs_at),
                       b.begin() + static_cast<std::ptrdiff_t>(glyphs_at + total));
  font.MapCodePage(unicode);
  return font;
}

void PsfFont::MapCodePage(const std::vector<std::vector<char32_t>>& unicode) {
  // Without a table, byte i shows glyph i, or glyph 0 past the font's last glyph.
  if (unicode.empty()) {  // no table: the font is in PC order
    for (int i = 0; i < 256; ++i) map_[static_cast<std::size_t>(i)] = i < glyph_count_ ? i : 0;
    return;
  }
  std::unordered_map<char32_t, int> glyph_of;
  for (std::size_t glyph = 0; glyph < unicode.size(); ++glyph)
    for (char32_t code : unicode[glyph]) glyph_of.emplace(code, static_cast<int>(glyph));
  const auto find = [&](char32_t code) {
    const auto it = glyph_of.find(code);
    return it == glyph_of.end() ? -1 : it->second;
  };
  // A character the font lacks shows as the replacement glyph, a question mark, or blank.
  int missing = find(0xFFFD);
  if (missing < 0) missing = find(U'?');
  const int blank = find(U' ');
  if (missing < 0) missing = blank >= 0 ? blank : 0;
  for (int i = 0; i < 256; ++i) {
    const char32_t code = Cp437ToUnicode(static_cast<std::uint8_t>(i));
    // A byte that Cp437ToUnicode maps to 0 shows blank (or glyph 0); a character the font lacks
    // shows `missing`.
    int glyph = code == 0 ? (blank >= 0 ? blank : 0) : find(code);
    map_[static_cast<std::size_t>(i)] = glyph >= 0 ? glyph : missing;
  }
}

}  // namespace tw
