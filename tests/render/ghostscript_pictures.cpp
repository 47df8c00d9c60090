// Writes into a directory, for each of Ghostscript's dot-matrix drivers, the preview of the
// bytes the driver writes for the test page beside Ghostscript's own picture of that page
// (ghostscript-DRIVER.png, preview on the left), and prints how much ink they share.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ghostscript_fixture.hpp"
#include "render/faces.hpp"
#include "render/program_output.hpp"

namespace {

// The coarse resolution gives the saved picture and the fine one the overlap figure, the same 360
// dpi that ghostscript_test measures at.
constexpr int kPictureDpi = 60;
constexpr int kMeasureDpi = 360;

// The preview (already at the picture's offset) and Ghostscript's picture side by side.
bool WriteSideBySide(const tw::render::Raster& preview, const tw::test::Grey& page, int dx, int dy,
                     const std::string& path) {
  // An 8-pixel column of mid grey (160) separates the preview on the left from Ghostscript's
  // picture on the right.
  const int gap = 8;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * page.width + gap, page.height);
  // Cairo needs a flush before its pixel data is written directly, and mark_dirty afterwards.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < page.height; ++y) {
    // Rows are addressed by cairo's stride, which can be wider than four bytes per pixel.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < 2 * page.width + gap; ++x) {
      std::uint8_t v = 160;  // the gap
      if (x < page.width) {
        const int px = x - dx, py = y - dy;
        // The preview's first channel is taken as its grey, and anything outside the preview is
        // left white.
        v = px >= 0 && py >= 0 && px < preview.width && py < preview.height ? preview.At(px, py)[0]
                                                                            : 255;
      } else if (x >= page.width + gap) {
        // The right half reads the Ghostscript picture with x shifted back by page.width + gap.
        v = page.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) +
                        static_cast<std::size_t>(x - page.width - gap)];
      }
      // RGB24 holds one pixel per 32-bit word. The grey goes into red, green and blue, and the top
      // byte is unused.
      row[x] = (std::uint32_t{v} << 16) | (std::uint32_t{v} << 8) | v;
    }
  }
  cairo_surface_mark_dirty(surface);
  // The result is kept before the surface is destroyed so the surface is freed on both paths.
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace

// Exit status 2 means bad usage and 1 means missing tools or any driver that failed. A failing
// driver does not stop the others.
int main(int argc, char** argv) {
  using namespace tw::test;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  auto faces = tw::render::Faces::Load();
  if (!faces || !HaveGhostscript()) {
    std::fprintf(stderr, "needs the console font and gs (console-data, ghostscript)\n");
    return 1;
  }
  // The work directory is named by process id so that concurrent runs do not share files. It is
  // removed after the loop.
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("tinweave-gs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(work);
  const std::string page = work / "page.ps";
  std::ofstream(page) << kGhostscriptPage;
  int status = 0;
  for (const GhostscriptDriver& driver : GhostscriptDrivers()) {
    const std::string device = driver.device;
    const std::string job = work / (device + ".prn");
    const std::string small = work / "small.pgm";
    const std::string fine = work / "fine.pgm";
    // Each driver needs three gs runs: its printer bytes, a picture at 60 dpi and one at 360 dpi.
    // If any run fails the driver is skipped.
    if (!Ghostscript({"-sDEVICE=" + device, "-sOutputFile=" + job, page}) ||
        !Ghostscript({"-sDEVICE=pgmraw", "-r" + std::to_string(kPictureDpi),
                      "-sOutputFile=" + small, page}) ||
        !Ghostscript({"-sDEVICE=pgmraw", "-r" + std::to_string(kMeasureDpi), "-sOutputFile=" + fine,
                      page})) {
      std::fprintf(stderr, "%s: gs failed\n", driver.device);
      status = 1;
      continue;
    }
    // The job's bytes are read as the driver's emulation with its pin count, and only the first
    // page is compared.
    const auto document = tw::render::StreamDocument(driver.emulation, ReadFile(job), faces->get(),
                                                     tw::BuiltinConfig(), driver.pins);
    // PreviewOffset is worked out separately at each resolution because its pixel offset scales
    // with dpi.
    const auto [fx, fy] = PreviewOffset(device, kMeasureDpi);
    const double overlap = Overlap(tw::render::DrawPage(document.pages.at(0), **faces, kMeasureDpi),
                                   ReadPgm(fine), fx, fy);
    const auto [sx, sy] = PreviewOffset(device, kPictureDpi);
    const std::string picture = std::string(argv[1]) + "/ghostscript-" + device + ".png";
    if (!WriteSideBySide(tw::render::DrawPage(document.pages.at(0), **faces, kPictureDpi),
                         ReadPgm(small), sx, sy, picture)) {
      std::fprintf(stderr, "%s: cannot be written\n", picture.c_str());
      status = 1;
      continue;
    }
    // One line per driver: its name padded to 9 characters, the overlap to three decimals, and the
    // picture's path.
    std::printf("%-9s overlap %.3f  %s\n", driver.device, overlap, picture.c_str());
  }
  std::filesystem::remove_all(work);
  return status;
}
