// Where each command puts the head and the paper, on both heads and in both command sets:
// the advance of a character, the step of a line, the place of the next character, the
// box a bit image fills, and no ink anywhere else.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render_fixture.hpp"

namespace tw::test {
namespace {

using render::BitImage;
using render::Glyph;
using render::kLeftMarginX;
using render::kUnitsPerInchX;
using render::kUnitsPerInchY;

// Glyph and image positions in every case are compared in these printer units, so a tenth of
// kInchX is the advance of one character at 10 characters to the inch.
constexpr int kInchX = kUnitsPerInchX;
constexpr int kInchY = kUnitsPerInchY;
constexpr int kPitch10 = kInchX / 10;

std::string Repeat(char c, int n) {
  return std::string(static_cast<std::size_t>(n), c);
}

// The head's models: the command set's emulation and the pins.
struct Head {
  Emulation emulation;
  int pins;
};
constexpr Head kEpson24{Emulation::kEpson, 24};
constexpr Head kEpson9{Emulation::kEpson, 9};
constexpr Head kIbm9{Emulation::kIbm, 9};
constexpr Head kIbm24{Emulation::kIbm, 24};

// One parameterised test: name becomes the test's suffix, stream is the raw bytes fed to the
// printer after its reset, and check inspects what was drawn.
struct GeometryCase {
  const char* name;
  Head head;
  std::string stream;
  std::function<void(const Rendered&)> check;
};

// Two glyphs: the second's offset from the first.
void ExpectStep(const Rendered& r, int dx, int dy) {
  // ASSERT_EQ inside this void helper only leaves the helper, so a wrong glyph count fails the
  // test without indexing g[1]. For FeedJ24, 'A' then ESC J 180 then 'B' gives dx kPitch10 (the
  // carriage stays put) and dy kInchY, so 180 on 24 pins is one inch while FeedJ9 needs 216 for
  // the same inch.
  const auto& g = r.page().glyphs;
  ASSERT_EQ(g.size(), 2u) << r.Text();
  EXPECT_EQ(g[1].x - g[0].x, dx);
  EXPECT_EQ(g[1].y - g[0].y, dy);
}

// Ink of the sheet outside a box and outside the characters' cells.
int StrayInk(const Rendered& r, int x0, int y0, int x1, int y1) {
  // Only the first sheet is scanned; a pixel is stray when it has ink, lies outside [x0, x1) x
  // [y0, y1), and falls in no glyph's cell, counted as its advance wide and twice kCellHeightY
  // tall, scaled to pixels with truncating division.
  const auto& raster = r.rasters[0];
  const int dpi = raster.dpi;
  int stray = 0;
  for (int y = 0; y < raster.height; ++y)
    for (int x = 0; x < raster.width; ++x) {
      // Blank pixels and pixels inside the box are skipped before the glyph loop, which checks
      // every glyph for every remaining pixel.
      if (!raster.Ink(x, y) || (x >= x0 && x < x1 && y >= y0 && y < y1)) continue;
      bool glyph = false;
      for (const Glyph& g : r.page().glyphs)
        glyph = glyph ||
                (x >= g.x * dpi / kInchX && x < (g.x + g.advance) * dpi / kInchX &&
                 y >= g.y * dpi / kInchY && y < (g.y + 2 * render::kCellHeightY) * dpi / kInchY);
      stray += !glyph;
    }
  return stray;
}

// One bit image of the box given (x from column 0, both in the printer's units), and on
// the drawn sheet no ink outside it but the characters'.
void ExpectImage(const Rendered& r, int x, int width, int height) {
  // Exactly one bit image is required; x is measured from column 0, so the image's own x must
  // equal kLeftMarginX plus x.
  ASSERT_EQ(r.page().images.size(), 1u);
  const BitImage& image = r.page().images[0];
  EXPECT_EQ(image.x, kLeftMarginX + x);
  // Width and height are checked as the product of the image's counts and pitches. In ImageKOn9,
  // ESC K 60 0 gives 60 columns filling kInchX, so each column is 1/60 inch, and 8 rows at 1/72
  // inch give 8 * kInchY / 72.
  EXPECT_EQ(image.columns * image.column_width, width);
  EXPECT_EQ(image.rows * image.row_pitch, height);
  const auto& raster = r.rasters[0];
  const int dpi = raster.dpi;
  // The pixels the box touches.
  const int x0 = image.x * dpi / kInchX, x1 = ((image.x + width) * dpi + kInchX - 1) / kInchX;
  const int y0 = image.y * dpi / kInchY, y1 = ((image.y + height) * dpi + kInchY - 1) / kInchY;
  const int inside = InkCount(raster, x0, y0, x1, y1);
  // The data is all dots set, so the box must be more than nine tenths inked; the margin allows
  // for the rounded-up edge pixels the dots may not fully cover.
  EXPECT_GT(inside, (x1 - x0) * (y1 - y0) * 9 / 10) << "the box is not filled";
  // Characters printed before or after the image, such as the 'A' and 'B' of ImageKOn9, are
  // excused by StrayInk's glyph cells, so any other ink is a failure.
  EXPECT_EQ(StrayInk(r, x0, y0, x1, y1), 0) << "ink outside the box";
}

// Every byte is 0xFF, so every dot of every column fires; 24-dot modes pass 3 bytes per column and
// the 9-dot ESC ^ mode passes 2.
std::string Full(int columns, int bytes_per_column = 1) {
  return std::string(static_cast<std::size_t>(columns * bytes_per_column), '\xff');
}

// The vector is a function-local static, so it is built on first use, even when the suite
// instantiation calls Cases() during static initialisation; the test body, the Range and the name
// generator all index this one list, so the order of entries is the parameter index.
const std::vector<GeometryCase>& Cases() {
  static const std::vector<GeometryCase> cases = {
      // Paper movement: the same command in the unit of each head.
      {"FeedJ24", kEpson24, "A" + Esc({'J', 180}) + "B",
       [](const Rendered& r) { ExpectStep(r, kPitch10, kInchY); }},
      {"FeedJ9", kEpson9, "A" + Esc({'J', 216}) + "B",
       [](const Rendered& r) { ExpectStep(r, kPitch10, kInchY); }},
      {"FeedJIbm", kIbm9, "A" + Esc({'J', 216}) + "B",
       [](const Rendered& r) { ExpectStep(r, kPitch10, kInchY); }},
      {"Spacing3On24", kEpson24, Esc({'3', 36}) + "A\nB",
       [](const Rendered& r) { ExpectStep(r, 0, kInchY / 5); }},
      {"Spacing3On9", kEpson9, Esc({'3', 36}) + "A\nB",
       [](const Rendered& r) { ExpectStep(r, 0, kInchY / 6); }},
      {"Spacing3Ibm", kIbm9, Esc({'3', 54}) + "A\n\rB",
       [](const Rendered& r) { ExpectStep(r, 0, kInchY / 4); }},
      {"SpacingAOn24", kEpson24, Esc({'A', 15}) + "A\nB",
       [](const Rendered& r) { ExpectStep(r, 0, kInchY / 4); }},
      {"SpacingAOn9", kEpson9, Esc({'A', 18}) + "A\nB",
       [](const Rendered& r) { ExpectStep(r, 0, kInchY / 4); }},
      {"SpacingAIbmWaitsForEsc2", kIbm9, Esc({'A', 18}) + "A\n\r" + Esc({'2'}) + "B",
       [](const Rendered& r) { ExpectStep(r, 0, kInchY / 6); }},
      {"SpacingAIbmInForce", kIbm9, Esc({'A', 18}) + Esc({'2'}) + "A\n\rB",
       [](const Rendered& r) { ExpectStep(r, 0, kInchY / 4); }},
      {"SpacingPlus360", kEpson24, Esc({'+', 90}) + "A\nB",
       [](const Rendered& r) { ExpectStep(r, 0, kInchY / 4); }},
      {"SpacingPlusNotOnNinePins", kEpson9, Esc({'+', 90}) + "A\nB",
       [](const Rendered& r) { ExpectStep(r, 0, kInchY / 6); }},
      {"NecSpacing", kEpson24,
       "\x1c"
       "3\x5a"
       "A\nB",
       [](const Rendered& r) { ExpectStep(r, 0, kInchY / 4); }},
      {"SpacingEighth", kIbm9, Esc({'0'}) + "A\n\rB",
       [](const Rendered& r) { ExpectStep(r, 0, kInchY / 8); }},
      {"Spacing7of72On9", kEpson9, Esc({'1'}) + "A\nB",
       [](const Rendered& r) { ExpectStep(r, 0, 7 * kInchY / 72); }},
      {"ReverseFeedOn9", kEpson9, "\n\nA" + Esc({'j', 72}) + "B",
       [](const Rendered& r) { ExpectStep(r, kPitch10, -kInchY / 3); }},
      {"ReverseLineFeedIbm", kIbm9, "\n\nA" + Esc({']'}) + "B",
       [](const Rendered& r) { ExpectStep(r, kPitch10, -kInchY / 6); }},
      {"AbsoluteVertical", kEpson24, "A" + Esc({'(', 'V', 2, 0, 104, 1}) + "B",
       [](const Rendered& r) { ExpectStep(r, kPitch10, kInchY); }},  // 360 units of 1/360
      {"RelativeVerticalBack", kEpson24, "\n\nA" + Esc({'(', 'v', 2, 0, 0x88, 0xFF}) + "B",
       [](const Rendered& r) { ExpectStep(r, kPitch10, -kInchY / 3); }},
      // A line feed returns the ESC/P carriage; the Proprinter's stays where it is.
      {"LineFeedReturnsTheEpsonCarriage", kEpson24, "A\nB",
       [](const Rendered& r) { ExpectStep(r, 0, kInchY / 6); }},
      {"LineFeedLeavesTheIbmCarriage", kIbm9, "A\nB",
       [](const Rendered& r) { ExpectStep(r, kPitch10, kInchY / 6); }},
      {"IbmAutoLineFeed", kIbm9, Esc({'5', 1}) + "A\rB",
       [](const Rendered& r) { ExpectStep(r, 0, kInchY / 6); }},
      // Horizontal position.
      {"AbsoluteX", kEpson24, "A" + Esc({'$', 60, 0}) + "B",
       [](const Rendered& r) { ExpectStep(r, kInchX, 0); }},
      {"RelativeXDraft24", kEpson24, "A" + Esc({'\\', 108, 0}) + "B",
       [](const Rendered& r) { ExpectStep(r, kInchX, 0); }},
      {"RelativeXLetterQuality24", kEpson24, Esc({'x', 1}) + "A" + Esc({'\\', 162, 0}) + "B",
       [](const Rendered& r) { ExpectStep(r, kInchX, 0); }},
      {"RelativeXBack", kEpson24, Esc({'$', 120, 0}) + "A" + Esc({'\\', 0x7C, 0xFF}) + "B",
       [](const Rendered& r) { ExpectStep(r, -kInchX, 0); }},
      {"IbmRelativeMove", kIbm9, "A" + Esc({'d', 108, 0}) + "B",
       [](const Rendered& r) { ExpectStep(r, kInchX, 0); }},
      {"LeftMargin", kEpson24, Esc({'l', 10}) + "A\r\nB",
       [](const Rendered& r) {
         // ESC l 10 puts the left margin at column 10, which at 10 pitch is kInchX; after CR LF
         // the second glyph starts at that margin again.
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 2u);
         EXPECT_EQ(g[0].x, kLeftMarginX + kInchX);
         EXPECT_EQ(g[1].x, kLeftMarginX + kInchX);
       }},
      {"RightMarginWraps", kEpson24, Esc({'Q', 20}) + Repeat('H', 21),
       [](const Rendered& r) {
         // With ESC Q 20 only 20 characters fit on the line, so the 21st 'H' wraps to the first
         // column one default line of 1/6 inch lower.
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 21u);
         EXPECT_EQ(g[20].x, g[0].x);
         EXPECT_EQ(g[20].y - g[0].y, kInchY / 6);
       }},
      {"IbmMargins", kIbm9, Esc({'X', 10, 30}) + Repeat('H', 21),
       [](const Rendered& r) {
         // ESC X 10 30 leaves columns 10 through 29, twenty characters, so the first 'H' sits at
         // kInchX past the margin and the 21st wraps back under it.
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 21u);
         EXPECT_EQ(g[0].x, kLeftMarginX + kInchX);
         EXPECT_EQ(g[20].x, g[0].x);
         EXPECT_EQ(g[20].y - g[0].y, kInchY / 6);
       }},
      {"TabStops", kEpson24, Esc({'D', 5, 12, 0}) + "\tA\tB",
       [](const Rendered& r) {
         // The ESC D list 5, 12 ends at the 0; each tab moves to the next stop, putting 'A' at
         // column 5 and 'B' at column 12.
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 2u);
         EXPECT_EQ(g[0].x, kLeftMarginX + 5 * kPitch10);
         EXPECT_EQ(g[1].x, kLeftMarginX + 12 * kPitch10);
       }},
      {"IbmTabStops", kIbm9, Esc({'D', 3, 0}) + "\tA",
       [](const Rendered& r) { EXPECT_EQ(r.page().glyphs.at(0).x, kLeftMarginX + 3 * kPitch10); }},
      {"VerticalTab", kEpson24, Esc({'B', 4, 0}) + "A\vB",
       [](const Rendered& r) { ExpectStep(r, 0, 4 * kInchY / 6); }},
      // Characters: advances.
      {"Condensed", kEpson24,
       "\x0f"
       "AB\x12"
       "C",
       [](const Rendered& r) {
         // The step from B to C is still condensed because a step is the advance of the earlier
         // glyph; the 0x12 that ends condensed mode only shows in C's own advance of kPitch10.
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 3u);
         EXPECT_EQ(g[1].x - g[0].x, kInchX * 7 / 120);  // 17.1 characters to the inch
         EXPECT_EQ(g[2].x - g[1].x, kInchX * 7 / 120);
         EXPECT_EQ(g[2].advance, kPitch10);
       }},
      {"ShiftOutForOneLine", kEpson24,
       "\x0e"
       "AB\nCD",
       [](const Rendered& r) {
         // 0x0E widens only the rest of the line: A to B steps two columns, and after the line
         // feed C to D steps one.
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 4u);
         EXPECT_EQ(g[1].x - g[0].x, 2 * kPitch10);
         EXPECT_EQ(g[3].x - g[2].x, kPitch10);
       }},
      {"MasterSelectEliteDoubleWide", kEpson24, Esc({'!', 33}) + "AB",
       [](const Rendered& r) { ExpectStep(r, 2 * kInchX / 12, 0); }},
      {"Pitch15", kEpson24, Esc({'g'}) + "AB",
       [](const Rendered& r) { ExpectStep(r, kInchX / 15, 0); }},
      {"IbmPitch12", kIbm9, Esc({':'}) + "AB",
       [](const Rendered& r) { ExpectStep(r, kInchX / 12, 0); }},
      {"IbmPrintMode17", kIbm9, Esc({'I', 16}) + "AB",
       [](const Rendered& r) { ExpectStep(r, kInchX * 7 / 120, 0); }},
      {"SpaceBetweenCharacters", kEpson24, Esc({' ', 12}) + "AB",
       [](const Rendered& r) { ExpectStep(r, kPitch10 + kInchX / 10, 0); }},
      {"InitializeEndsTheModes", kEpson24, Esc({'W', 1}) + Esc({'@'}) + "AB",
       [](const Rendered& r) { ExpectStep(r, kPitch10, 0); }},
      {"CancelTheLine", kEpson24,
       "ABC\x18"
       "D",
       [](const Rendered& r) {
         // 0x18 drops the characters already on the line, so only 'D' is printed, and it is placed
         // at the left margin rather than after the dropped ABC.
         ASSERT_EQ(r.Text(), "D");
         EXPECT_EQ(r.page().glyphs[0].x, kLeftMarginX);
       }},
      {"InternationalGermany", kEpson24, Esc({'R', 2}) + "[",
       [](const Rendered& r) { EXPECT_EQ(r.page().glyphs.at(0).code, U'Ä'); }},
      {"HighBitSet", kEpson24, Esc({'>'}) + "A",
       [](const Rendered& r) { EXPECT_EQ(r.page().glyphs.at(0).cp437, 0xC1); }},
      {"IbmFirstSetHidesUpperControls", kIbm9,
       "\x85"
       "A" +
           Esc({'6'}) + "\x85",
       [](const Rendered& r) { EXPECT_EQ(r.Text(), "A\x85"); }},
      {"PrintDataAsCharacters", kEpson24, Esc({'(', '^', 2, 0, 3, 13}),
       [](const Rendered& r) { EXPECT_EQ(r.Text(), "\x03\x0d"); }},
      // Bit images: the box of their dots, at their densities and pin pitches.
      {"ImageKOn9", kEpson9, "A" + Esc({'K', 60, 0}) + Full(60) + "B",
       [](const Rendered& r) {
         // The image starts after 'A', and 'B', glyph 1, lands past its full inch, so a bit image
         // advances the carriage by its width.
         ExpectImage(r, kPitch10, kInchX, 8 * kInchY / 72);
         EXPECT_EQ(r.page().glyphs.at(1).x, kLeftMarginX + kPitch10 + kInchX);
       }},
      {"ImageKOn24", kEpson24, Esc({'K', 60, 0}) + Full(60),
       [](const Rendered& r) { ExpectImage(r, 0, kInchX, 8 * kInchY / 60); }},
      {"ImageStar24Dot", kEpson24, Esc({'*', 39, 180, 0}) + Full(180, 3),
       [](const Rendered& r) { ExpectImage(r, 0, kInchX, 24 * kInchY / 180); }},
      {"ImageStar360", kEpson24, Esc({'*', 40, 104, 1}) + Full(360, 3),
       [](const Rendered& r) { ExpectImage(r, 0, kInchX, 24 * kInchY / 180); }},
      {"ImageStar80", kEpson9, Esc({'*', 4, 80, 0}) + Full(80),
       [](const Rendered& r) { ExpectImage(r, 0, kInchX, 8 * kInchY / 72); }},
      {"ImageNineDot", kEpson9, Esc({'^', 0, 60, 0}) + Full(60, 2),
       [](const Rendered& r) { ExpectImage(r, 0, kInchX, 9 * kInchY / 72); }},
      {"ImageReassignedZ", kEpson24, Esc({'?', 'Z', 39}) + Esc({'Z', 180, 0}) + Full(180, 3),
       [](const Rendered& r) { ExpectImage(r, 0, kInchX, 24 * kInchY / 180); }},
      {"ImageIbmL", kIbm9, Esc({'L', 120, 0}) + Full(120),
       [](const Rendered& r) { ExpectImage(r, 0, kInchX, 8 * kInchY / 72); }},
      {"ImageIbmStar", kIbm9, Esc({'*', 3, 240, 0}) + Full(240),
       [](const Rendered& r) { ExpectImage(r, 0, kInchX, 8 * kInchY / 72); }},
      {"ImageIbmGraphics24", kIbm24, Esc({'[', 'g', 0x1d, 0x02, 11}) + Full(180, 3),
       [](const Rendered& r) { ExpectImage(r, 0, kInchX, 24 * kInchY / 180); }},
      {"ImageClippedAtTheRightMargin", kEpson24, Esc({'Q', 10}) + Esc({'K', 120, 0}) + Full(120),
       [](const Rendered& r) { ExpectImage(r, 0, kInchX, 8 * kInchY / 60); }},
      {"RasterGraphics", kEpson24, Esc({'.', 0, 10, 10, 24, 104, 1}) + Full(24 * 45),
       [](const Rendered& r) { ExpectImage(r, 0, kInchX, 24 * kInchY / 360); }},
  };
  return cases;
}

// The fixture supplies the faces and Render, and the parameter is an index into Cases().
class PrinterGeometry : public RenderTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PrinterGeometry, Holds) {
  const GeometryCase& c = Cases()[GetParam()];
  // Every case draws at 240 dpi with the built-in configuration, since a null config makes Render
  // fall back to BuiltinConfig().
  c.check(Render(c.stream, c.head.emulation, 240, nullptr, c.head.pins));
}

// gtest accepts only letters, digits and underscores in generated names, and the names must
// differ, so each case name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Commands, PrinterGeometry,
                         ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const auto& info) { return std::string(Cases()[info.param].name); });

}  // namespace
}  // namespace tw::test
