// The "preview:" binding through the machine's printer service, as the program uses it:
// each sheet lands in its PNG file as it leaves the printer; a PDF holds the job's sheets
// when the job ends.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "fake_clock.hpp"
#include "printer/printer.hpp"
#include "render/page_files.hpp"
#include "render/preview_port.hpp"
#include "render_fixture.hpp"
#include "state_test.hpp"

namespace tw::test {
namespace {

std::uint32_t BigEndian32(const std::vector<unsigned char>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Width and height from a PNG's header; zeros when the file is no PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& path) {
  const auto b = ReadBytes(path);
  if (b.size() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {0, 0};
  return {BigEndian32(b, 16), BigEndian32(b, 20)};
}

class PreviewBinding : public RenderTest {
 protected:
  // The service of the program's main, with LPT1 bound to the value.
  std::unique_ptr<PrinterService> Service(const std::string& binding) {
    env_.reset();  // the old binding goes back before the new one is set
    env_ = std::make_unique<ScopedEnv>("TINWEAVE_LPT1", binding);
    return MakeSystemPrinterService(
        1000,
        {{"preview:", render::PreviewPortFactory([this] { return EmulationOf(state.setup); })}});
  }

  ProgramState state;
  TempDir dir_;
  FakeClock clock_;
  std::unique_ptr<ScopedEnv> env_;
};

TEST_F(PreviewBinding, AJobBecomesPngPagesAsItsSheetsEnd) {
  const std::string path = dir_ / "page.png";
  auto service = Service("preview:" + path);
  Printer printer(state, *service, clock_);
  {
    PrintJob job(printer, "two pages");
    ASSERT_TRUE(printer.SendSetup(true));
    printer.SendCode("Page one\n\r");
    printer.PutByte(12);  // a form feed inside this job (SendFormFeed is an action of its own)
    // The port reads in pieces: the job's first sheet is out once what follows is read.
    for (int i = 0; i < 5000; ++i) printer.PutByte(0);
    printer.SendCode("Page two\n\r");
    EXPECT_TRUE(std::filesystem::exists(path)) << "the first sheet is out";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "page-2.png")) << "the second is not";
    EXPECT_EQ(job.End(), kStatusReady);
  }
  EXPECT_EQ(PngSize(path), (std::pair<std::uint32_t, std::uint32_t>{1020, 1320}));  // 8.5 x 11 in
  EXPECT_EQ(PngSize(dir_ / "page-2.png").first, 1020u);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "page-3.png"));
}

TEST_F(PreviewBinding, PdfHoldsEveryPageOfTheJob) {
  const std::string path = dir_ / "out.pdf";
  auto service = Service("preview:" + path);
  Printer printer(state, *service, clock_);
  PrintJob job(printer, "pdf");
  printer.SendCode("one\f two\f three");
  EXPECT_FALSE(std::filesystem::exists(path)) << "the PDF replaces the file when complete";
  EXPECT_EQ(job.End(), kStatusReady);
  const auto bytes = ReadBytes(path);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.substr(0, 5), "%PDF-");
  EXPECT_NE(text.find("/Count 3"), std::string::npos);
}

TEST_F(PreviewBinding, PendingBytesAreWrittenWhenThePortGoes) {
  const std::string path = dir_ / "left.png";
  {
    auto service = Service("preview:" + path);
    Printer printer(state, *service, clock_);
    printer.SendCode("no job around these bytes");
  }
  EXPECT_GT(PngSize(path).first, 0u);
}

TEST_F(PreviewBinding, AFileThatCannotBeWrittenIsAnIoErrorWithItsReason) {
  const std::string path = dir_ / "no-such-dir/page.png";
  auto service = Service("preview:" + path);
  Printer printer(state, *service, clock_);
  PrintJob job(printer, "lost");
  printer.SendCode("text");
  EXPECT_EQ(job.End(), kStatusIoError);
  EXPECT_EQ(service->Status(0), kStatusIoError);
  EXPECT_NE(service->Reason(0).find("No such file or directory"), std::string::npos)
      << service->Reason(0);
  EXPECT_NE(service->Reason(0).find(path), std::string::npos);
  EXPECT_EQ(service->Binding(0), "LPT1 = preview:" + path);
}

TEST_F(PreviewBinding, ATrailingDpiChoosesTheResolution) {
  const std::string path = dir_ / "fine.png";
  auto service = Service("preview:" + path + "?dpi=300");
  Printer printer(state, *service, clock_);
  PrintJob job(printer, "fine");
  printer.SendCode("300 dots to the inch");
  EXPECT_EQ(job.End(), kStatusReady);
  EXPECT_EQ(PngSize(path), (std::pair<std::uint32_t, std::uint32_t>{2550, 3300}));
}

// The binding takes page files only: another name is refused, before anything is written
// into it.
TEST_F(PreviewBinding, OnlyPageFilesAreTaken) {
  const std::string path = dir_ / "x.txt";
  auto service = Service("preview:" + path);
  Printer printer(state, *service, clock_);
  EXPECT_EQ(service->Status(0), kStatusNoDevice);
  EXPECT_EQ(service->Reason(0), "pages go only into a file whose name ends in .png or .pdf");
  PrintJob job(printer, "text");
  printer.SendCode("text");
  EXPECT_NE(job.End(), kStatusReady);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The port is ready only where its file can be written: its directory must be there and
// writable, and the name no FIFO or directory.
TEST_F(PreviewBinding, StatusLooksWhereTheFileGoes) {
  std::filesystem::create_directory(dir_ / "locked");
  std::filesystem::permissions(
      dir_ / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ASSERT_EQ(::mkfifo((dir_ / "fifo.pdf").c_str(), 0600), 0);
  struct Case {
    std::string file;
    std::uint8_t status;
    std::string reason;
  };
  const bool root = ::geteuid() == 0;  // root writes anywhere
  for (const Case& c : std::vector<Case>{
           {dir_ / "page.pdf", kStatusReady, ""},
           {dir_ / "gone/page.pdf", kStatusIoError,
            "cannot write in " + (dir_ / "gone") + ": No such file or directory"},
           {dir_ / "fifo.pdf", kStatusIoError, "not a regular file"},
           {dir_ / "locked/page.png", root ? kStatusReady : std::uint8_t{kStatusIoError},
            root ? "" : "cannot write in " + (dir_ / "locked") + ": Permission denied"},
       }) {
    auto service = Service("preview:" + c.file);
    EXPECT_EQ(service->Status(0), c.status) << c.file;
    EXPECT_EQ(service->Reason(0), c.reason.empty() ? "" : c.file + ": " + c.reason);
  }
}

// ?pins=9 makes the EPSON printer a 9-pin one: ESC A n is then n/72 inch. Eight lines of
// 8/60 inch pass the end of a form of one inch, eight of 8/72 do not.
TEST_F(PreviewBinding, PinsChooseTheHead) {
  for (const auto& [name, options, sheets] : std::vector<std::tuple<std::string, std::string, int>>{
           {"24", "?dpi=30", 2}, {"9", "?pins=9&dpi=30", 1}}) {
    auto service = Service("preview:" + (dir_ / (name + ".png")) + options);
    Printer printer(state, *service, clock_);
    PrintJob job(printer, "spacing");
    printer.SendCode(
        "\x1b"
        "C");
    printer.PutByte(0);
    printer.SendCode(
        "\x01\x1b"
        "A\x08\n\n\n\n\n\n\n\nX");
    EXPECT_EQ(job.End(), kStatusReady) << name;
    EXPECT_TRUE(std::filesystem::exists(dir_ / (name + ".png")));
    EXPECT_EQ(std::filesystem::exists(dir_ / (name + "-2.png")), sheets == 2) << name;
  }
}

TEST(PreviewTarget, OnlyOptionsAllUnderstoodAreTakenFromThePath) {
  struct Case {
    std::string rest, path;
    int dpi;
    int pins;
  };
  for (const Case& c : std::vector<Case>{
           {"a.pdf", "a.pdf", 120, 0},
           {"a.pdf?dpi=300", "a.pdf", 300, 0},
           {"a.png?dpi=30", "a.png", 30, 0},
           {"a.png?dpi=29", "a.png?dpi=29", 120, 0},
           {"a.png?dpi=600", "a.png", 600, 0},
           {"a.png?dpi=601", "a.png?dpi=601", 120, 0},
           {"a.png?dpi=", "a.png?dpi=", 120, 0},
           {"a.png?dpi=300x", "a.png?dpi=300x", 120, 0},
           {"a?dpi=72/b.png", "a?dpi=72/b.png", 120, 0},
           {"a.pdf?pins=9", "a.pdf", 120, 9},
           {"a.pdf?dpi=300&pins=24", "a.pdf", 300, 24},
           {"a.pdf?pins=12", "a.pdf?pins=12", 120, 0},
           {"a.pdf?pins=9&x=1", "a.pdf?pins=9&x=1", 120, 0},
       }) {
    const auto target = render::ParsePreviewTarget(c.rest);
    EXPECT_EQ(target.path, c.path) << c.rest;
    EXPECT_EQ(target.dpi, c.dpi) << c.rest;
    EXPECT_EQ(target.pins, c.pins) << c.rest;
  }
}

}  // namespace
}  // namespace tw::test
