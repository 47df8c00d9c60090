// The self-test page as the EPSON and the IBM printer print it: every line the page
// prints is a row of text of its own on the sheet.
#include <gtest/gtest.h>

#include "render/self_test_pages.hpp"
#include "render_fixture.hpp"

namespace tw::test {
namespace {

// The page's lines: 3 draft mode names, 4 letter-quality modes with their name and 6
// fonts each, 4 effect samples, 5 compressed lines, 2 double wide and 4 double high.
constexpr int kSelfTestLines = 3 + 4 * 7 + 4 + 5 + 2 + 4;

class SelfTestPage : public RenderTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(SelfTestPage, HorizontalProjectionFindsEveryPrintedLine) {
  const Rendered r = Draw(render::SelfTestDocument(GetParam(), &*metrics_));
  ASSERT_EQ(r.document.pages.size(), 1u);  // the closing form feed starts no new sheet
  EXPECT_EQ(TextRows(r.rasters[0]), kSelfTestLines);
  EXPECT_EQ(r.page().notes.size(), 1u) << "only the fonts without a face are noted";
}

INSTANTIATE_TEST_SUITE_P(Emulations, SelfTestPage, ::testing::Values(EPSON, IBM),
                         [](const auto& info) { return info.param == EPSON ? "Epson" : "Ibm"; });

}  // namespace
}  // namespace tw::test
