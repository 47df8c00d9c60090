// Ghostscript as an independent client of the virtual printer: its dot-matrix drivers turn
// a page into ESC/P or Proprinter bytes; its pgmraw device draws the same page; the
// preview of the bytes is laid over that picture and the share of ink both have in common
// measured.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "printer/code_tables.hpp"
#include "render/page_painter.hpp"

namespace tw::test {

// Lines thin and thick, filled and open shapes, large text: what a driver must carry.
inline constexpr const char* kGhostscriptPage = R"(%!PS
0 setgray
4 setlinewidth 72 700 moveto 540 700 lineto stroke
1 setlinewidth 72 680 moveto 540 620 lineto stroke
newpath 150 500 80 0 360 arc fill
6 setlinewidth newpath 400 500 80 0 360 arc stroke
100 250 150 120 rectfill
320 250 200 120 rectstroke
/Helvetica-Bold findfont 72 scalefont setfont
90 120 moveto (Tinweave) show
showpage
)";

// A driver of Debian's ghostscript, and the printer that reads what it writes.
struct GhostscriptDriver {
  const char* device;
  Emulation emulation;
  int pins;
};

inline void PrintTo(const GhostscriptDriver& driver, std::ostream* out) {
  *out << driver.device;
}

inline const std::vector<GhostscriptDriver>& GhostscriptDrivers() {
  static const std::vector<GhostscriptDriver> drivers = {
      {"epson", Emulation::kEpson, 9},   {"eps9high", Emulation::kEpson, 9},
      {"eps9mid", Emulation::kEpson, 9}, {"lq850", Emulation::kEpson, 24},
      {"necp6", Emulation::kEpson, 24},  {"ibmpro", Emulation::kIbm, 9},
      {"okiibm", Emulation::kIbm, 9},
  };
  return drivers;
}

// Runs gs with the arguments; its standard output when it ended well.
inline std::optional<std::string> Ghostscript(const std::vector<std::string>& args) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<std::string> all = {
        "gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sPAPERSIZE=letter", "-dFIXEDMEDIA"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp("gs", argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

inline bool HaveGhostscript() {
  return Ghostscript({"-sDEVICE=nullpage", "-c", "quit"}).has_value();
}

// Where a driver puts the first dot of a line: the left and top margins of its page, in
// points, as the device itself says.
inline std::pair<double, double> DriverOrigin(const std::string& device) {
  const auto text = Ghostscript({"-sDEVICE=" + device, "-sOutputFile=/dev/null", "-c",
                                 "currentpagedevice /.HWMargins get {==} forall"});
  std::istringstream in(text.value_or(""));
  double left = 0, bottom = 0, right = 0, top = 0;
  in >> left >> bottom >> right >> top;
  return {left, top};
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PGM picture: grey bytes, rows top to bottom.
struct Grey {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  bool Ink(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)] < 128;
  }
};

inline Grey ReadPgm(const std::string& path) {
  const std::string bytes = ReadFile(path);
  Grey grey;
  std::size_t at = 2;  // past "P5"
  int fields[3] = {0, 0, 0};
  for (int& field : fields) {
    while (at < bytes.size() &&
           (std::isspace(static_cast<unsigned char>(bytes[at])) || bytes[at] == '#')) {
      if (bytes[at] == '#')
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      else
        ++at;
    }
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])))
      field = field * 10 + (bytes[at++] - '0');
  }
  ++at;  // the one white space before the data
  grey.width = fields[0];
  grey.height = fields[1];
  grey.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at, bytes.size())),
                     bytes.end());
  grey.pixels.resize(static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.height));
  return grey;
}

// The ink the preview and Ghostscript's own picture have in common, over the ink either
// has (1 when they are the same). The preview's pixel (x, y) lies over the picture's
// (x + dx, y + dy).
inline double Overlap(const render::Raster& preview, const Grey& reference, int dx, int dy) {
  long both = 0, either = 0;
  for (int y = 0; y < reference.height; ++y)
    for (int x = 0; x < reference.width; ++x) {
      const int px = x - dx, py = y - dy;
      const bool a =
          px >= 0 && py >= 0 && px < preview.width && py < preview.height && preview.Ink(px, py);
      const bool b = reference.Ink(x, y);
      both += a && b;
      either += a || b;
    }
  return either == 0 ? 0 : double(both) / double(either);
}

// The preview's offset over Ghostscript's page at `dpi`: the driver's first dot falls at
// its margins, the preview's column 0 a quarter inch from the sheet's edge and its first
// line at the top.
inline std::pair<int, int> PreviewOffset(const std::string& device, int dpi) {
  const auto [left, top] = DriverOrigin(device);
  const double column0 = double(render::kLeftMarginX) / render::kUnitsPerInchX;
  return {static_cast<int>(std::lround((left / 72 - column0) * dpi)),
          static_cast<int>(std::lround(top / 72 * dpi))};
}

}  // namespace tw::test
