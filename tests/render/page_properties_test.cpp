// What the printer is known to do with a stream, checked on the page it makes: positions
// in the printer's units and ink on the drawn sheet, never pixel-exact pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render_fixture.hpp"

namespace tw::test {
namespace {

using render::Glyph;
using render::kUnitsPerInchY;
constexpr int kPitch10 = render::kUnitsPerInchX / 10;

// Pixel columns a glyph's advance covers at the raster's resolution.
std::pair<int, int> Columns(const render::Raster& r, const Glyph& g) {
  return {g.x * r.dpi / render::kUnitsPerInchX, (g.x + g.advance) * r.dpi / render::kUnitsPerInchX};
}
// Pixel rows of the print line whose head top is at y, one line step of 1/6 inch high.
std::pair<int, int> LineRows(const render::Raster& r, int y) {
  return {y * r.dpi / kUnitsPerInchY, (y + kUnitsPerInchY / 6) * r.dpi / kUnitsPerInchY};
}
// How much ink a print line holds: the darkness of its pixels, summed.
long InkOfLine(const render::Raster& r, int y) {
  const auto [top, bottom] = LineRows(r, y);
  long darkness = 0;
  for (int row = top; row < bottom; ++row)
    for (int x = 0; x < r.width; ++x) darkness += 255 - r.At(x, row)[0];
  return darkness;
}
std::string Repeat(char c, int n) {
  return std::string(static_cast<std::size_t>(n), c);
}
// The y of every glyph on a page, one per printed line, in order.
std::vector<int> LineTops(const render::Page& page) {
  std::vector<int> tops;
  for (const Glyph& g : page.glyphs)
    if (tops.empty() || tops.back() != g.y) tops.push_back(g.y);
  return tops;
}

struct PageCase {
  const char* name;
  std::string stream;
  Emulation emulation;
  std::function<void(const Rendered&)> check;
};

const std::vector<PageCase>& Cases() {
  static const std::vector<PageCase> cases = {
      {"EscALineStepIsNSixtieths", "A\n\rB" + Esc({'A', 12}) + "\n\rC", Emulation::kEpson,
       [](const Rendered& r) {
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 3u);
         EXPECT_EQ(g[1].y - g[0].y, kUnitsPerInchY / 6);        // the default 1/6 inch
         EXPECT_EQ(g[2].y - g[1].y, 12 * kUnitsPerInchY / 60);  // ESC A 12: 12/60 inch
       }},
      {"IbmSpacingWaitsForEsc2", "A" + Esc({'A', 24}) + "\n\rB" + Esc({'2'}) + "\n\rC",
       Emulation::kIbm,
       [](const Rendered& r) {
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 3u);
         EXPECT_EQ(g[1].y - g[0].y, kUnitsPerInchY / 6);        // set, not yet in force
         EXPECT_EQ(g[2].y - g[1].y, 24 * kUnitsPerInchY / 72);  // ESC 2: 24/72 inch
       }},
      {"DoubleWidthDoublesTheAdvance", "HH" + Esc({'W', 1}) + "HH" + Esc({'W', 0}) + "HH",
       Emulation::kEpson,
       [](const Rendered& r) {
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 6u);
         EXPECT_EQ(g[1].x - g[0].x, kPitch10);
         EXPECT_EQ(g[3].x - g[2].x, 2 * kPitch10);
         EXPECT_EQ(g[5].x - g[4].x, kPitch10);  // ESC W 0 ends it
         const auto& raster = r.rasters[0];
         auto ink_width = [&](const Glyph& glyph) {
           const auto [x0, x1] = Columns(raster, glyph);
           int first = -1, last = -1;
           for (int x = x0; x < x1; ++x)
             if (InkCount(raster, x, 0, x + 1, raster.height) > 0) {
               if (first < 0) first = x;
               last = x;
             }
           return last - first + 1;
         };
         EXPECT_NEAR(ink_width(g[2]), 2 * ink_width(g[0]), 2);
       }},
      {"TwelveCpiFits96On8Inches", Esc({'x', 0, 27, 'M'}) + Repeat('H', 97), Emulation::kEpson,
       [](const Rendered& r) {
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 97u);
         EXPECT_EQ(g[95].y, g[0].y);
         EXPECT_LE(g[95].x + g[95].advance - g[0].x, 8 * render::kUnitsPerInchX);
         EXPECT_GT(g[96].y, g[0].y);  // the 97th does not fit
       }},
      {"SeventeenCpiFits136On8Inches", Esc({'x', 1, 27, 15}) + Repeat('H', 136), Emulation::kEpson,
       [](const Rendered& r) {
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 136u);
         EXPECT_EQ(g[135].y, g[0].y);
         EXPECT_LE(g[135].x + g[135].advance - g[0].x, 8 * render::kUnitsPerInchX);
       }},
      {"TenCpiWrapsThe81st", Repeat('H', 81), Emulation::kEpson,
       [](const Rendered& r) {
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 81u);
         EXPECT_EQ(g[79].y, g[0].y);
         EXPECT_GT(g[80].y, g[0].y);
         EXPECT_EQ(g[80].x, g[0].x);
       }},
      {"EmphasizedAndDoubleStrikePutMoreInk",
       "HELLO\n\r" + Esc({'E'}) + "HELLO" + Esc({'F'}) + "\n\r" + Esc({'G'}) + "HELLO",
       Emulation::kEpson,
       [](const Rendered& r) {
         const auto tops = LineTops(r.page());
         ASSERT_EQ(tops.size(), 3u);
         const long plain = InkOfLine(r.rasters[0], tops[0]);
         EXPECT_GT(InkOfLine(r.rasters[0], tops[1]), plain * 5 / 4);
         EXPECT_GT(InkOfLine(r.rasters[0], tops[2]), plain * 5 / 4);
       }},
      {"LetterQualityIsDenserThanDraft", "HELLO\n\r" + Esc({'x', 1, 27, 'P'}) + "HELLO",
       Emulation::kEpson,
       [](const Rendered& r) {
         const auto tops = LineTops(r.page());
         ASSERT_EQ(tops.size(), 2u);
         EXPECT_GT(InkOfLine(r.rasters[0], tops[1]), InkOfLine(r.rasters[0], tops[0]) * 5 / 4);
       }},
      {"SuperscriptSitsAboveSubscriptBelow",
       "2" + Esc({'S', 0}) + "2" + Esc({'T'}) + Esc({'S', 1}) + "2", Emulation::kEpson,
       [](const Rendered& r) {
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 3u);
         const auto& raster = r.rasters[0];
         auto span = [&](const Glyph& glyph) {
           const auto [x0, x1] = Columns(raster, glyph);
           return InkSpanY(raster, x0, x1).value_or(std::pair{-1, -1});
         };
         const auto normal = span(g[0]), super = span(g[1]), sub = span(g[2]);
         ASSERT_GE(normal.first, 0);
         ASSERT_GE(super.first, 0);
         ASSERT_GE(sub.first, 0);
         EXPECT_LT(super.second, normal.second);  // its foot above the baseline
         EXPECT_GT(sub.first, normal.first);
         EXPECT_GE(sub.second, normal.second - 1);
       }},
      {"PageOf22LinesPutsLine23OnPage2",
       [] {
         std::string s = Esc({'C', 22});
         for (int line = 1; line <= 23; ++line) s += "L" + std::to_string(line) + "\r\n";
         return s;
       }(),
       Emulation::kEpson,
       [](const Rendered& r) {
         ASSERT_EQ(r.document.pages.size(), 2u);
         EXPECT_EQ(LineTops(r.page(0)).size(), 22u);
         EXPECT_EQ(r.Text(1), "L23");
         EXPECT_EQ(r.page(1).glyphs[0].y, 0);
         EXPECT_EQ(r.page(0).length, 22 * kUnitsPerInchY / 6);
       }},
      {"PageLengthInInches", Esc({'C', 0, 2}) + Repeat('\n', 12) + "X", Emulation::kEpson,
       [](const Rendered& r) {
         ASSERT_EQ(r.document.pages.size(), 2u);  // 12 sixths fill 2 inches
         EXPECT_EQ(r.page(0).length, 2 * kUnitsPerInchY);
         EXPECT_EQ(r.Text(1), "X");
       }},
      {"LongFormsAreDrawnToTwentyTwoInches", Esc({'C', 0, 255}) + "A", Emulation::kEpson,
       [](const Rendered& r) {
         EXPECT_EQ(r.page().length, 255 * kUnitsPerInchY);
         EXPECT_EQ(r.rasters[0].height, 22 * r.rasters[0].dpi);
       }},
      {"NoLineStepLeavesTheFormAsItWas", Esc({'A', 0}) + Esc({'C', 5}) + "A\n\rB\f",
       Emulation::kEpson,
       [](const Rendered& r) {
         ASSERT_EQ(r.document.pages.size(), 1u);
         EXPECT_EQ(r.page().length, render::kDefaultFormY);
         EXPECT_EQ(r.Text(), "AB");
       }},
      {"SkipOverPerforationLeavesTheFootBlank",
       [] {
         std::string s = Esc({'C', 22}) + Esc({'N', 3});
         for (int line = 1; line <= 22; ++line) s += "L" + std::to_string(line) + "\r\n";
         return s;
       }(),
       Emulation::kEpson,
       [](const Rendered& r) {
         ASSERT_EQ(r.document.pages.size(), 2u);
         EXPECT_EQ(LineTops(r.page(0)).size(), 19u);  // 22 lines less the 3 skipped
         EXPECT_EQ(r.Text(1).substr(0, 3), "L20");
         const auto& foot = r.rasters[0];
         const int blank_from = foot.height - 3 * foot.dpi / 6;
         EXPECT_EQ(InkCount(foot, 0, blank_from, foot.width, foot.height), 0);
         EXPECT_GT(InkCount(foot, 0, blank_from - foot.dpi / 6, foot.width, blank_from), 0);
       }},
      // An escape the set does not have, one of the family whose length word still tells
      // where it ends, and a 9-pin bit image sent to a 24-pin head.
      {"UnknownSequencesAreSkippedWholeAndNoted",
       "AB" + Esc({'z'}) + Esc({'(', 'z', 1, 0, 'Q'}) + Esc({'^', 0, 2, 0, 'x', 'y', 'z', 'w'}) +
           Esc({'z'}) + "CD",
       Emulation::kEpson,
       [](const Rendered& r) {
         EXPECT_EQ(r.Text(), "ABCD");
         ASSERT_EQ(r.page().notes.size(), 1u);
         EXPECT_EQ(r.page().notes[0], "4 unknown sequences skipped: ESC ( z, ESC ^, ESC z (2x)");
       }},
      {"IbmUnknownGraphicsSkipped", "AB" + Esc({'[', 'T', 4, 0, 'a', 'b', 'c', 'd'}) + "CD",
       Emulation::kIbm, [](const Rendered& r) { EXPECT_EQ(r.Text(), "ABCD"); }},
      {"TabBackspaceAndCarriageReturn", "A\tB\bC\rD", Emulation::kEpson,
       [](const Rendered& r) {
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 4u);
         EXPECT_EQ(g[1].x - g[0].x, 8 * kPitch10);  // the tab stop at column 8
         EXPECT_EQ(g[2].x, g[1].x);                 // struck over B
         EXPECT_EQ(g[3].x, g[0].x);
       }},
      {"ItalicSetPrintsTheUpperHalfSlanted", Esc({'t', 0}) + "\xC1" + Esc({7}) + "\xC1",
       Emulation::kEpson,
       [](const Rendered& r) {
         const auto& g = r.page().glyphs;
         ASSERT_EQ(g.size(), 2u);
         EXPECT_EQ(g[0].cp437, 'A');
         EXPECT_TRUE(g[0].style.italic);
         EXPECT_EQ(g[1].cp437, 0xC1);  // the graphics set: the PC's box corner
         EXPECT_FALSE(g[1].style.italic);
       }},
      {"FontWithoutAFaceOfItsOwnIsNamed",
       Esc({'x', 1, 27, 'P'}) + Esc({'k', 2}) + "Mono" + Esc({'k', 3}) + "Elite", Emulation::kEpson,
       [](const Rendered& r) {
         const auto notes = render::SheetNotes(r.page(), *RenderTest::faces_);
         ASSERT_EQ(notes.size(), 1u);  // Courier has a face that resembles it; Prestige none
         EXPECT_EQ(notes[0].substr(0, 18), "Prestige drawn in ");
       }},
  };
  return cases;
}

class PageProperties : public RenderTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PageProperties, Holds) {
  const PageCase& c = Cases()[GetParam()];
  c.check(Render(c.stream, c.emulation));
}

INSTANTIATE_TEST_SUITE_P(Streams, PageProperties, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const auto& info) { return std::string(Cases()[info.param].name); });

// A CUSTOM table is read by the meaning of its entries: an edited code does what its
// entry says; the commands of the printer's own set stay what they are.
TEST_F(RenderTest, CustomCodesDoWhatTheirEntryMeans) {
  ConfigRecord config = BuiltinConfig();
  config.custom_codes.codes[kEmphasizedOn] = Code({27, 'q'});
  const Rendered r = Render(
      "HELLO\n\r" + Esc({'q'}) + "HELLO\n\r" + Esc({'F'}) + "HELLO\n\r" + Esc({'E'}) + "HELLO",
      Emulation::kCustom, render::kDefaultDpi, &config);
  const auto tops = LineTops(r.page());
  ASSERT_EQ(tops.size(), 4u);
  const long plain = InkOfLine(r.rasters[0], tops[0]);
  EXPECT_GT(InkOfLine(r.rasters[0], tops[1]), plain * 5 / 4);    // ESC q: the entry
  EXPECT_LT(InkOfLine(r.rasters[0], tops[2]), plain * 21 / 20);  // ESC F ended it
  EXPECT_GT(InkOfLine(r.rasters[0], tops[3]), plain * 5 / 4);    // ESC E: the set's own
  EXPECT_TRUE(r.page().notes.empty());
}

// The note names a few of the sequences it skipped and counts them all.
TEST_F(RenderTest, SkippedSequencesAreSummed) {
  std::string stream = "A";
  for (char letter : std::string("zyvuondz_;\"z")) stream += Esc({letter});
  const Rendered r = Render(stream + Esc({'K', 1, 0, 0xFF}));
  ASSERT_EQ(r.page().notes.size(), 1u);
  EXPECT_EQ(r.page().notes[0],
            "1 graphics command drawn, 12 unknown sequences skipped: ESC \", ESC ;, ESC _, "
            "ESC d, ESC n, ESC o, ...");
}

// A long note is wrapped inside the sheet's margins, not cut at its edge.
TEST_F(RenderTest, NotesAreWrappedInsideTheMargins) {
  render::Page page;
  std::string note = "Skipped:";
  for (int i = 0; i < 60; ++i) note += " ESC " + std::to_string(i);
  page.notes.push_back(note);
  const Rendered r = Draw(render::Document{{page}}, 60);
  const auto& raster = r.rasters[0];
  int left = raster.width, right = -1, rows = 0;
  bool inside = false;
  for (int y = 0; y < raster.height; ++y) {
    bool blue = false;
    for (int x = 0; x < raster.width; ++x) {
      const std::uint8_t* p = raster.At(x, y);
      if (p[2] > 150 && p[0] < 150)
        blue = true, left = std::min(left, x), right = std::max(right, x);
    }
    rows += blue && !inside;
    inside = blue;
  }
  const int margin = render::kLeftMarginX * 60 / render::kUnitsPerInchX;
  EXPECT_GE(rows, 3) << "the note is one line";
  EXPECT_GE(left, margin - 1);
  EXPECT_LE(right, raster.width - margin);
}

// The port's reset brings the printer back to its power-on state mid-stream, with the
// paper where it was.
TEST_F(RenderTest, ThePortsResetEndsEveryModeAndEffect) {
  render::Document document;
  render::PrintSession session([] { return Emulation::kEpson; }, 0, faces_.get(), nullptr,
                               [&document](render::Page&& page) {
                                 document.pages.push_back(std::move(page));
                                 return true;
                               });
  session.Write(Esc({'W', 1}) + Esc({'A', 30}) + Esc({'x', 1, 27, 'M'}) + "A\n\r");
  session.Reset();
  session.Write("AB\nC");
  session.Finish();
  ASSERT_EQ(document.pages.size(), 1u);
  const auto& g = document.pages[0].glyphs;
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[0].advance, 2 * render::kUnitsPerInchX / 12);  // 12 cpi, double wide
  EXPECT_TRUE(g[0].style.letter_quality);
  EXPECT_EQ(g[1].y, 30 * kUnitsPerInchY / 60);  // the paper stays where it was
  EXPECT_EQ(g[2].x - g[1].x, kPitch10);         // 10 cpi, single width
  EXPECT_FALSE(g[1].style.letter_quality);
  EXPECT_EQ(g[3].y - g[1].y, kUnitsPerInchY / 6);
}

}  // namespace
}  // namespace tw::test
