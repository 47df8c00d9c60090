// Console fonts: both PSF versions, glyphs found through the Unicode table whatever the
// font's order, gzip'd files, and files that are no font at all.
#include <zlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/psf_font.hpp"
#include "state_test.hpp"
#include "test_fonts.hpp"

namespace tw::test {
namespace {

using tw::PsfFont;

// A PSF1 font in an order of its own: the glyph numbers below are not the PC's.
std::vector<std::vector<std::uint16_t>> ShuffledTable() {
  std::vector<std::vector<std::uint16_t>> table(256);
  table[1] = {0x0020};
  table[3] = {0x003F};                   // '?'
  table[5] = {0x0041, 0x0391, 0x0410};   // A, Greek Alpha and Cyrillic A share a glyph
  table[7] = {0x2588};                   // full block
  table[9] = {0x00E9};                   // e acute
  table[11] = {0x0042, 0xFFFE, 0x00C9};  // B; E acute only as part of a sequence
  return table;
}

TEST(PsfFont, Psf1GlyphsComeThroughTheUnicodeTable) {
  const auto font = PsfFont::Parse(MakePsf1(256, 14, ShuffledTable()));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Width(), 8);
  EXPECT_EQ(font->Height(), 14);
  struct Case {
    std::uint8_t cp437;
    int glyph;
  };
  const Case cases[] = {
      {'A', 5},  {0xDB, 7}, {0x82, 9}, {'B', 11}, {' ', 1}, {0x00, 1},  // the byte 0 shows blank
      {0x90, 3},  // E acute appears only inside a sequence: not the font's glyph for it
      {0xB0, 3},  // light shade is missing: the question mark stands in
  };
  for (const Case& c : cases) EXPECT_EQ(font->GlyphOf(c.cp437), c.glyph) << "byte " << int(c.cp437);
  // The bits are the glyph's own.
  for (int row = 0; row < 14; ++row) EXPECT_EQ(*font->Row(0xDB, row), GlyphRowBits(7, row));
}

TEST(PsfFont, Psf2WideGlyphsAndUtf8Table) {
  std::vector<std::string> table(10);
  table[2] = "A";
  table[4] = "\xE2\x96\x88";  // U+2588
  table[6] = "\xC3\xA9";      // U+00E9
  table[8] =
      "?\xFE"
      "C\xCC\x81";  // '?', then a sequence that must not count
  const auto font = PsfFont::Parse(MakePsf2(10, 12, 20, table));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Width(), 12);
  EXPECT_EQ(font->Height(), 20);
  EXPECT_EQ(font->GlyphOf('A'), 2);
  EXPECT_EQ(font->GlyphOf(0xDB), 4);
  EXPECT_EQ(font->GlyphOf(0x82), 6);
  EXPECT_EQ(font->GlyphOf('C'), 8);  // missing: the question mark
  // Pixels past the first byte of a row come from the second byte.
  const std::uint8_t bits = GlyphRowBits(4, 3);
  for (int x = 0; x < 12; ++x)
    EXPECT_EQ(font->Pixel(0xDB, x, 3), ((bits >> (7 - (x % 8))) & 1) != 0) << "x " << x;
}

TEST(PsfFont, WithoutATableTheFontIsInPcOrder) {
  const auto font = PsfFont::Parse(MakePsf1(256, 8, {}));
  ASSERT_TRUE(font);
  for (int b : {0x01, int{'A'}, 0xB1, 0xDB, 0xFF})
    EXPECT_EQ(font->GlyphOf(static_cast<std::uint8_t>(b)), b);
}

TEST(PsfFont, RejectsWhatIsNoFont) {
  std::string truncated = MakePsf1(256, 16, {});
  truncated.resize(truncated.size() - 1);
  std::string psf2_bad_size = MakePsf2(4, 8, 16, {});
  psf2_bad_size[20] = 17;  // bytes per glyph that do not match width and height
  std::string psf1_no_height = MakePsf1(256, 16, {});
  psf1_no_height[3] = 0;
  std::string psf2_huge = MakePsf2(4, 8, 16, {});
  psf2_huge[16] = '\x7F';  // far more glyphs than the file holds
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "Tinweave setup file\n"},
      {"truncated glyphs", truncated},
      {"PSF2 size mismatch", psf2_bad_size},
      {"no height", psf1_no_height},
      {"glyph count past the end", psf2_huge},
  };
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(PsfFont::Parse(bytes)) << name;
}

TEST(PsfFont, LoadsGzipAndPlainFilesAndTinweaveFontChoosesOne) {
  TempDir dir;
  const std::string plain = dir / "plain.psf";
  const std::string packed = dir / "packed.psf.gz";
  const std::string bytes = MakePsf1(256, 10, ShuffledTable());
  std::ofstream(plain, std::ios::binary) << bytes;
  gzFile out = gzopen(packed.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
  gzclose(out);
  ASSERT_NE(ReadBytes(packed).size(), bytes.size());  // really packed

  for (const std::string& path : {plain, packed}) {
    const auto font = PsfFont::Load(path);
    ASSERT_TRUE(font) << path;
    EXPECT_EQ(font->GlyphOf('A'), 5) << path;
  }
  EXPECT_FALSE(PsfFont::Load(dir / "missing.psf.gz"));
  {
    ScopedEnv chosen("TINWEAVE_FONT", packed);
    const auto font = PsfFont::LoadDefault();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Height(), 10);
  }
  ScopedEnv missing("TINWEAVE_FONT", dir / "missing.psf");
  EXPECT_FALSE(PsfFont::LoadDefault());
}

TEST(PsfFont, SystemDefaultFontShowsThePcCharacters) {
  if (!std::filesystem::exists(std::string(kDefaultFontPath)))
    GTEST_SKIP() << "console-data is not installed";
  ScopedEnv unset("TINWEAVE_FONT", std::nullopt);
  const auto font = PsfFont::LoadDefault();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Width(), 8);
  EXPECT_EQ(font->Height(), 16);
  // The full block is solid; letters and box corners are distinct glyphs with ink.
  for (int y = 0; y < 16; ++y) EXPECT_EQ(*font->Row(0xDB, y), 0xFF) << "row " << y;
  const std::uint8_t distinct[] = {'A', 'a', 0xC9, 0xB1, 0x10, 0x82};
  for (std::uint8_t a : distinct) {
    int ink = 0;
    for (int y = 0; y < 16; ++y) ink += *font->Row(a, y) != 0;
    EXPECT_GT(ink, 0) << "byte " << int(a);
    for (std::uint8_t b : distinct) {
      if (a != b) {
        EXPECT_NE(font->GlyphOf(a), font->GlyphOf(b)) << int(a) << " " << int(b);
      }
    }
  }
}

}  // namespace
}  // namespace tw::test
