// What the program sends, printed: the self-test page as the EPSON and the IBM printer
// print it, where every line the page prints is a row of text of its own on the sheet,
// and a setup's preview.
#include <gtest/gtest.h>

#include "render/program_output.hpp"
#include "render_fixture.hpp"

namespace tw::test {
namespace {

// The page's lines: 3 draft mode names, 4 letter-quality modes with their name and 6
// fonts each, 4 effect samples, 5 compressed lines, 2 double wide and 4 double high.
constexpr int kSelfTestLines = 3 + 4 * 7 + 4 + 5 + 2 + 4;

class SelfTestPage : public RenderTest, public ::testing::WithParamInterface<Emulation> {};

TEST_P(SelfTestPage, HorizontalProjectionFindsEveryPrintedLine) {
  const Rendered r = Draw(render::SelfTestDocument(GetParam(), faces_.get()));
  ASSERT_EQ(r.document.pages.size(), 1u);  // the closing form feed starts no new sheet
  EXPECT_EQ(TextRows(r.rasters[0]), kSelfTestLines);
  const auto notes = render::SheetNotes(r.page(), *faces_);
  ASSERT_EQ(notes.size(), 1u) << "only the fonts without a face are noted";
  EXPECT_EQ(notes[0].substr(0, 18), "Prestige drawn in ");
}

INSTANTIATE_TEST_SUITE_P(Emulations, SelfTestPage,
                         ::testing::Values(Emulation::kEpson, Emulation::kIbm),
                         [](const auto& info) {
                           return info.param == Emulation::kEpson ? "Epson" : "Ibm";
                         });

// A setup's preview: the sample text comes out in the settings the setup sends.
TEST_F(RenderTest, SetupPreviewSetsTheSampleTextInTheSetup) {
  SetupRecord setup = BuiltinSetup();
  setup.emulation = Stored(Emulation::kIbm);
  setup.mode = 4;  // letter quality 12 cpi
  setup.emphasized = 1;
  setup.feed_amount = 15;
  const Rendered r = Draw(render::SetupDocument(setup, "ab\r\ncd\r\n", faces_.get()));
  ASSERT_EQ(r.Text(), "abcd");
  const auto& g = r.page().glyphs;
  EXPECT_EQ(g[1].x - g[0].x, render::kUnitsPerInchX / 12);
  EXPECT_TRUE(g[0].style.letter_quality);
  EXPECT_TRUE(g[0].style.emphasized);
  EXPECT_EQ(g[2].y - g[0].y, 15 * render::kUnitsPerInchY / 72);  // IBM: 15/72, put in force
}

}  // namespace
}  // namespace tw::test
