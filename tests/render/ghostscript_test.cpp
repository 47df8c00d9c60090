// Ghostscript's dot-matrix drivers as independent clients: the preview of the bytes each
// writes for a page must lay over Ghostscript's own picture of that page.
#include <gtest/gtest.h>

#include "ghostscript_fixture.hpp"
#include "render_fixture.hpp"
#include "state_test.hpp"

namespace tw::test {
namespace {

constexpr int kDpi = 360;
// Each driver thresholds the page to its own grid of dots (120 x 72 to 360 x 360 to the
// inch), which moves every edge by up to half a dot. That alone costs the coarsest grids
// 4 % of the ink: Ghostscript's own picture of this page drawn at 120 x 72 and laid over
// the same at 360 dpi shares 95.8 % of it (at 240 x 72 96.3 %, at 240 x 216 98.9 %). One
// point more is left for the preview's drawing of the dots.
constexpr double kLeastOverlap = 0.95;

class GhostscriptPage : public RenderTest, public ::testing::WithParamInterface<GhostscriptDriver> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (!HaveGhostscript()) GTEST_SKIP() << "gs is not installed (the ghostscript package)";
  }
  TempDir dir_;
};

TEST_P(GhostscriptPage, PreviewLaysOverGhostscriptsOwnPicture) {
  const GhostscriptDriver& driver = GetParam();
  const std::string page = dir_ / "page.ps";
  {
    std::ofstream out(page);
    out << kGhostscriptPage;
  }
  const std::string job = dir_ / "job.prn";
  const std::string reference = dir_ / "page.pgm";
  ASSERT_TRUE(Ghostscript({"-sDEVICE=" + std::string(driver.device), "-sOutputFile=" + job, page}));
  ASSERT_TRUE(Ghostscript(
      {"-sDEVICE=pgmraw", "-r" + std::to_string(kDpi), "-sOutputFile=" + reference, page}));

  const Rendered r = Render(ReadFile(job), driver.emulation, kDpi, nullptr, driver.pins);
  ASSERT_EQ(r.document.pages.size(), 1u) << "a page of the driver is a sheet of the printer";
  EXPECT_TRUE(r.page().glyphs.empty()) << "no byte of the images printed as text";
  EXPECT_TRUE(r.page().notes.empty()) << r.page().notes.front();
  const auto [dx, dy] = PreviewOffset(driver.device, kDpi);
  const double overlap = Overlap(r.rasters[0], ReadPgm(reference), dx, dy);
  RecordProperty("overlap", std::to_string(overlap));
  std::printf("%s: overlap %.3f\n", driver.device, overlap);
  EXPECT_GE(overlap, kLeastOverlap) << driver.device;
}

INSTANTIATE_TEST_SUITE_P(Drivers, GhostscriptPage, ::testing::ValuesIn(GhostscriptDrivers()),
                         [](const auto& info) { return std::string(info.param.device); });

}  // namespace
}  // namespace tw::test
