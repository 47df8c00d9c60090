// Tinweave as a user runs it, in a pseudo-terminal of 80 x 25: time from start to the
// first complete frame of the main window, bytes written to the terminal for a change of
// one status field, and the peak resident memory of the process. Prints one line per
// figure.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pty_terminal.hpp"

namespace {

long PeakRssKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tinweave-figures-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::copy_file(TINWEAVE_DEFAULT_CONFIG, dir / "tinweave.cfg", fs::copy_options::overwrite_existing);
  const std::vector<std::string> env = {"TINWEAVE=" + dir.string(),
                                        "TINWEAVE_LPT1=file:" + (dir / "lpt1").string(),
                                        "DISPLAY=", "WAYLAND_DISPLAY="};
  constexpr int kRuns = 15;
  std::vector<double> startup_ms;
  std::vector<std::size_t> field_bytes;
  std::vector<std::size_t> menu_bytes;
  long peak_kb = 0;
  for (int i = 0; i < kRuns; ++i) {
    tw::test::PtyTerminal term(80, 25);
    const auto start = std::chrono::steady_clock::now();
    if (!term.Spawn(TINWEAVE_BINARY, {"-T"}, env)) return 1;
    // The button row is painted last: the frame is complete when it shows.
    if (!term.WaitForText("Initialize Printer and Exit", 5000)) return 1;
    startup_ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());

    // Open the Effects menu, then choose "1 Emphasized": the second key closes the menu
    // and changes one status field.
    term.Mark();
    term.Char('e', VTERM_MOD_ALT);
    term.WaitForText("6 Double Width", 2000);
    term.Pump(100);
    const std::size_t open_bytes = term.BytesSinceMark();
    term.Mark();
    term.Type("1");
    term.WaitForText("Emphasized :    ON", 2000);
    term.Pump(100);
    field_bytes.push_back(term.BytesSinceMark());
    menu_bytes.push_back(open_bytes + term.BytesSinceMark());

    peak_kb = std::max(peak_kb, PeakRssKb(term.Pid()));
    term.Char('f', VTERM_MOD_ALT);
    term.Type("x");
    term.WaitExit(5000);
  }
  fs::remove_all(dir);
  std::sort(startup_ms.begin(), startup_ms.end());
  std::sort(field_bytes.begin(), field_bytes.end());
  std::sort(menu_bytes.begin(), menu_bytes.end());
  std::printf("runs: %d\n", kRuns);
  std::printf("start to first complete frame: median %.1f ms, max %.1f ms\n",
              startup_ms[kRuns / 2], startup_ms.back());
  std::printf("bytes to the terminal, key that closes the menu and changes one field: median %zu\n",
              field_bytes[kRuns / 2]);
  std::printf("bytes to the terminal, whole menu choice (open and choose): median %zu\n",
              menu_bytes[kRuns / 2]);
  std::printf("peak resident memory: %ld kB\n", peak_kb);
  return 0;
}
