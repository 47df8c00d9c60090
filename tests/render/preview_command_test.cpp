// The virtual printer as a user meets it: `tinweave preview` and `decode` run as programs,
// their files looked at with the tools a user has (pdftotext, pdfinfo, libpng).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run_program.hpp"
#include "test_files.hpp"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

std::string Text(const std::vector<unsigned char>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// A program started with pipes on its three streams, ended when the test is done with it.
class Running {
 public:
  Running(const std::string& program, const std::vector<std::string>& args,
          const std::vector<std::string>& env) {
    ::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      const int null = ::open("/dev/null", O_WRONLY);  // its messages are not looked at
      ::dup2(null, 2);
      for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      std::vector<char*> envp;
      for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
      envp.push_back(nullptr);
      ::execve(program.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~Running() {
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  void Write(const std::string& bytes) { (void)!::write(in_, bytes.data(), bytes.size()); }
  // Standard output until it holds `wanted`, or five seconds have gone.
  std::string ReadUntil(const std::string& wanted) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (out_text_.find(wanted) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) break;
      out_text_.append(buffer, static_cast<std::size_t>(n));
    }
    return out_text_;
  }
  // The exit status, or 128 + the signal, once it has ended.
  int Kill(int signal) {
    ::kill(pid_, signal);
    return Wait();
  }
  // A program that has not ended within five seconds is killed.
  int Wait() {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string out_text_;
};

class PreviewCommand : public ::testing::Test {
 protected:
  std::vector<std::string> Env() const {
    return {"TINWEAVE=" + (dir / "conf"), "HOME=" + (dir / "home"), "PATH=/usr/bin:/bin"};
  }
  Ran Run(const std::vector<std::string>& args, const std::string& input = "") {
    return RunProgram(TINWEAVE_BINARY, args, Env(), input);
  }
  // The text of a PDF as pdftotext gives it back, laid out as on the page.
  std::string PdfText(const std::string& pdf) {
    const Ran ran = RunProgram("/usr/bin/pdftotext", {"-layout", pdf, "-"}, {"PATH=/usr/bin:/bin"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    return ran.out;
  }
  int PdfPages(const std::string& pdf) {
    const Ran ran = RunProgram("/usr/bin/pdfinfo", {pdf}, {"PATH=/usr/bin:/bin"});
    const auto at = ran.out.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(ran.out.substr(at + 6));
  }
  void SetUp() override {
    fs::create_directories(dir / "conf");
    if (!fs::exists("/usr/bin/pdftotext") || !fs::exists("/usr/bin/pdfinfo"))
      GTEST_SKIP() << "pdftotext and pdfinfo are not installed (the poppler-utils package)";
  }

  TempDir dir;
};

// The PDF holds the text: every printed line comes back, in order, in every quality and
// size, the PC's graphic characters as their Unicode ones, across sheets.
TEST_F(PreviewCommand, PdfToTextGivesBackEveryLine) {
  using namespace std::string_literals;
  const std::string job =
      "Draft at ten characters to the inch\r\n"
      "\x1bx\x01Letter quality, \x1b"
      "EEmphasized\x1b"
      "F and \x1b-\x01underlined\x1b-"s +
      '\0' +
      " words\r\n"
      "\x1bk\x02\x1bMCourier at twelve\r\n"
      "\x1bW\x01Wide\x1bW"s +
      '\0' + " and\r\n\x1bw\x01Tall\x1bw"s + '\0' +
      "\r\n"
      "\xda\xc4\xc4\xbf Box \xb3 caf\x82\r\n"
      "\x0c"
      "The second sheet\r\n"s;
  WriteBytes(dir / "job.prn", std::vector<unsigned char>(job.begin(), job.end()));
  const Ran ran = Run({"preview", "--from", dir / "job.prn", "-o", dir / "job.pdf"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(PdfPages(dir / "job.pdf"), 2);
  // The lines, without the blank ones and the margin pdftotext keeps; a form feed between
  // the pages.
  std::string lines;
  std::istringstream text(PdfText(dir / "job.pdf"));
  for (std::string line; std::getline(text, line);) {
    const auto first = line.find_first_not_of(' ');
    if (first != std::string::npos) lines += line.substr(first) + "\n";
  }
  EXPECT_EQ(lines,
            "Draft at ten characters to the inch\n"
            "Letter quality, Emphasized and underlined words\n"
            "Courier at twelve\n"
            "Wide and\n"
            "Tall\n"
            "\u250c\u2500\u2500\u2510 Box \u2502 caf\u00e9\n"
            "\fThe second sheet\n"
            "\f\n");
}

// -o - writes the PDF to standard output, for a pipe to lp.
TEST_F(PreviewCommand, DashWritesThePdfToStandardOutput) {
  const Ran ran = Run({"preview", "--from", "-", "-o", "-"}, "one\fTwo\r\n");
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out.substr(0, 5), "%PDF-");
  std::ofstream(dir / "out.pdf", std::ios::binary) << ran.out;
  EXPECT_EQ(PdfPages(dir / "out.pdf"), 2);
  EXPECT_EQ(ran.err, "");
}

// The resolution of a PNG page is in its header as PNG counts it, dots per metre.
TEST_F(PreviewCommand, PngPagesCarryTheirResolution) {
  ASSERT_EQ(Run({"preview", "--from", "-", "--dpi", "300", "-o", dir / "p.png"}, "x").status, 0);
  std::FILE* file = std::fopen((dir / "p.png").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_uint_32 x = 0, y = 0;
  int unit = -1;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    png_get_pHYs(png, info, &x, &y, &unit);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  EXPECT_EQ(unit, PNG_RESOLUTION_METER);
  EXPECT_EQ(x, 11811u);  // 300 / 0.0254
  EXPECT_EQ(y, 11811u);
}

// A run-away job stops after the pages asked for, says so and fails; what it wrote stays.
TEST_F(PreviewCommand, MaxPagesStopsARunAwayJob) {
  std::string form_feeds;
  for (int i = 0; i < 2000; ++i) form_feeds += "x\f";
  const Ran three =
      Run({"preview", "--from", "-", "--dpi", "30", "--max-pages", "3", "-o", dir / "ff.png"},
          form_feeds);
  EXPECT_EQ(three.status, 1);
  EXPECT_EQ(three.out, dir / "ff.png\n" + dir / "ff-2.png\n" + dir / "ff-3.png\n");
  EXPECT_EQ(three.err,
            "tinweave: stopped after 3 pages: the job has more (--max-pages sets how many are "
            "written)\n");
  EXPECT_FALSE(fs::exists(dir / "ff-4.png"));

  const Ran bounded = Run({"preview", "--from", "-", "-o", dir / "ff.pdf"}, form_feeds);
  EXPECT_EQ(bounded.status, 1);
  EXPECT_EQ(PdfPages(dir / "ff.pdf"), 500);  // the default bound

  const Ran all =
      Run({"preview", "--from", "-", "--max-pages", "0", "-o", dir / "all.pdf"}, form_feeds);
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(PdfPages(dir / "all.pdf"), 2000);
}

// Only regular files are read or written; anything else is refused before anything waits
// on it. (A FIFO with no one at its other end would otherwise hold the program for good.)
TEST_F(PreviewCommand, WhatIsNoRegularFileIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((dir / "fifo.pdf").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.pdf");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"preview", "--from", "-", "-o", dir / "fifo.pdf"},
       1,
       "tinweave: " + (dir / "fifo.pdf") + ": not a regular file\n"},
      {{"preview", "--from", "-", "-o", dir / "folder.pdf"},
       1,
       "tinweave: " + (dir / "folder.pdf") + ": is a directory\n"},
      {{"preview", "--from", dir / "fifo.txt", "-o", dir / "p.pdf"},
       3,
       "tinweave: " + (dir / "fifo.txt") + ": not a regular file\n"},
      {{"preview", "--text", dir / "fifo.txt", "-o", dir / "p.pdf"},
       3,
       "tinweave: " + (dir / "fifo.txt") + ": not a regular file\n"},
      {{"decode", dir / "fifo.txt"},
       3,
       "tinweave: " + (dir / "fifo.txt") + ": not a regular file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const auto start = std::chrono::steady_clock::now();
    const Ran ran = Run(c.args, "text");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(ran.status, c.status);
    EXPECT_EQ(ran.err, c.err);
  }
  EXPECT_FALSE(fs::exists(dir / "p.pdf"));
}

// A preview killed half-way leaves the file it was to replace whole, and no page file is
// ever written through a link the program did not name.
TEST_F(PreviewCommand, PageFilesAreReplacedWholeAndNeverThroughALink) {
  WriteBytes(dir / "old.pdf", {'o', 'l', 'd'});
  {
    Running preview(TINWEAVE_BINARY, {"preview", "--from", "-", "-o", dir / "old.pdf"}, Env());
    preview.Write("a sheet\f" + std::string(70000, ' ') + "and more");
    // Wait until the first sheet is out, in whatever file it goes to.
    bool written = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!written && std::chrono::steady_clock::now() < deadline) {
      for (const auto& entry : fs::directory_iterator(dir.path()))
        written = written || (entry.path().filename().string().starts_with(".old.pdf.") &&
                              entry.file_size() > 0);
      written = written || Text(ReadBytes(dir / "old.pdf")) != "old";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(written) << "no sheet was written";
    EXPECT_EQ(preview.Kill(SIGKILL), 128 + SIGKILL);
  }
  EXPECT_EQ(Text(ReadBytes(dir / "old.pdf")).substr(0, 16), "old");

  WriteBytes(dir / "precious", {'m', 'i', 'n', 'e'});
  fs::create_symlink(dir / "precious", dir / "out-2.png");
  fs::create_symlink(dir / "named.png", dir / "out.png");  // the name the user gave
  const Ran ran = Run({"preview", "--from", "-", "--dpi", "30", "-o", dir / "out.png"}, "1\f2");
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(Text(ReadBytes(dir / "precious")).substr(0, 16), "mine");
  EXPECT_FALSE(fs::is_symlink(dir / "out-2.png"));
  EXPECT_EQ(Text(ReadBytes(dir / "out-2.png")).substr(1, 3), "PNG");
  EXPECT_TRUE(fs::is_symlink(dir / "out.png"));  // followed: its target is the page
  EXPECT_EQ(Text(ReadBytes(dir / "named.png")).substr(1, 3), "PNG");
}

// Ctrl+C, SIGTERM or SIGHUP while a preview waits for more of its job ends it at once:
// the half-written file goes, the one it was to replace stays.
TEST_F(PreviewCommand, ASignalEndsAPreviewAndLeavesNoHalfFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    WriteBytes(dir / "old.pdf", {'o', 'l', 'd'});
    Running preview(TINWEAVE_BINARY, {"preview", "--from", "-", "-o", dir / "old.pdf"}, Env());
    preview.Write("a sheet\f");  // and then nothing: the job goes on
    bool half = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!half && std::chrono::steady_clock::now() < deadline) {
      for (const auto& entry : fs::directory_iterator(dir.path()))
        half = half || entry.path().filename().string().starts_with(".old.pdf.");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(half) << "the new file was never begun";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(preview.Kill(signal), 1);
    EXPECT_EQ(Text(ReadBytes(dir / "old.pdf")), "old");
    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".old.pdf."))
          << entry.path() << " left behind";
  }
}

// decode names what it has read before it reads on: a stream that never ends is decoded
// as it comes.
TEST_F(PreviewCommand, DecodeWritesAsItReads) {
  Running decode(TINWEAVE_BINARY, {"decode", "-"}, Env());
  decode.Write(
      "AB\r\x1b"
      "E");
  const std::string out = decode.ReadUntil("emphasized on\n");
  EXPECT_EQ(out, "\"AB\"\nCR  0D  carriage return\nESC E  1B 45  emphasized on\n");
  EXPECT_EQ(decode.Kill(SIGTERM), 128 + SIGTERM);
}

// The head in force names the units: ESC A n is n/60 inch on the 24-pin EPSON printer,
// n/72 on a 9-pin one and on the Proprinter.
TEST_F(PreviewCommand, DecodeNamesTheUnitsOfThePinsInForce) {
  const std::string escA =
      "\x1b"
      "A\x08";
  EXPECT_EQ(Run({"decode"}, escA).out, "ESC A 8  1B 41 08  line spacing 8/60 inch\n");
  EXPECT_EQ(Run({"decode", "--pins", "9"}, escA).out,
            "ESC A 8  1B 41 08  line spacing 8/72 inch\n");
  EXPECT_EQ(Run({"decode", "--emulation", "ibm"}, escA).out,
            "ESC A 8  1B 41 08  line spacing 8/72 inch\n");
}

}  // namespace
}  // namespace tw::test
