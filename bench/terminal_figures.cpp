// Tinweave as a user runs it, in a pseudo-terminal of 80 x 25, beside `dialog --menu` with
// three items measured by the same harness in the same run: time from start to the first
// complete frame, bytes written to the terminal for one highlight move in an open menu,
// bytes for a whole menu choice that changes one status field, and the peak resident
// memory of the process. Prints one line per figure.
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

constexpr int kRuns = 15;

long PeakRssKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Bytes the program writes for one key, once its answer has settled.
std::size_t BytesForKey(tw::test::PtyTerminal& term, VTermKey key) {
  term.Pump(100);
  term.Mark();
  term.Key(key);
  term.Pump(300);
  term.Pump(100);
  return term.BytesSinceMark();
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Figures {
  std::vector<double> startup_ms;
  std::vector<std::size_t> move_bytes;
  std::vector<std::size_t> choice_bytes;
  long peak_kb = 0;
};

bool MeasureTinweave(const std::vector<std::string>& env, Figures& f) {
  tw::test::PtyTerminal term(80, 25);
  const auto start = std::chrono::steady_clock::now();
  if (!term.Spawn(TINWEAVE_BINARY, {"-T"}, env)) return false;
  // The button row is painted last: the frame is complete when it shows.
  if (!term.WaitForText("Initialize Printer and Exit", 5000)) return false;
  f.startup_ms.push_back(MsSince(start));

  // One highlight move in the open Mode pull-down, then close it again.
  term.Char('m', VTERM_MOD_ALT);
  if (!term.WaitForText("7 Proportional", 2000)) return false;
  f.move_bytes.push_back(BytesForKey(term, VTERM_KEY_DOWN));
  term.Key(VTERM_KEY_ESCAPE);
  term.Pump(200);

  // Alt+M then 4: the pull-down opened and closed, one status field changed.
  term.Mark();
  term.Char('m', VTERM_MOD_ALT);
  if (!term.WaitForText("7 Proportional", 2000)) return false;
  term.Type("4");
  if (!term.WaitForText("Letter Quality 10", 2000)) return false;
  term.Pump(200);
  f.choice_bytes.push_back(term.BytesSinceMark());

  f.peak_kb = std::max(f.peak_kb, PeakRssKb(term.Pid()));
  term.Char('f', VTERM_MOD_ALT);
  term.Type("x");
  return term.WaitExit(5000).has_value();
}

bool MeasureDialog(Figures& f) {
  tw::test::PtyTerminal term(80, 25);
  const auto start = std::chrono::steady_clock::now();
  if (!term.Spawn("/usr/bin/dialog",
                  {"--menu", "Choose one", "12", "40", "3", "1", "One", "2", "Two", "3", "Three"}))
    return false;
  // The buttons are drawn after the list.
  if (!term.WaitForText("Cancel", 5000)) return false;
  f.startup_ms.push_back(MsSince(start));
  f.move_bytes.push_back(BytesForKey(term, VTERM_KEY_DOWN));
  f.peak_kb = std::max(f.peak_kb, PeakRssKb(term.Pid()));
  term.Key(VTERM_KEY_ESCAPE);
  return term.WaitExit(5000).has_value();
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("tinweave-figures-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::copy_file(TINWEAVE_DEFAULT_CONFIG, dir / "tinweave.cfg",
                fs::copy_options::overwrite_existing);
  const std::vector<std::string> env = {"TINWEAVE=" + dir.string(),
                                        "TINWEAVE_LPT1=file:" + (dir / "lpt1").string(),
                                        "DISPLAY=", "WAYLAND_DISPLAY="};
  Figures tinweave;
  Figures dialog;
  bool have_dialog = true;
  for (int i = 0; i < kRuns; ++i) {
    if (!MeasureTinweave(env, tinweave)) {
      std::fprintf(stderr, "tinweave did not run as expected in the pseudo-terminal\n");
      return 1;
    }
    if (have_dialog && !MeasureDialog(dialog)) {
      std::fprintf(stderr, "dialog could not be measured (is the 'dialog' package installed?)\n");
      have_dialog = false;
    }
  }
  fs::remove_all(dir);

  std::printf("runs: %d each\n", kRuns);
  std::printf("first complete frame: tinweave median %.1f ms", Median(tinweave.startup_ms));
  if (have_dialog)
    std::printf(", dialog --menu median %.1f ms (ratio %.2f)", Median(dialog.startup_ms),
                Median(tinweave.startup_ms) / Median(dialog.startup_ms));
  std::printf("\none highlight move in an open menu: tinweave median %zu bytes",
              Median(tinweave.move_bytes));
  if (have_dialog) std::printf(", dialog --menu median %zu bytes", Median(dialog.move_bytes));
  std::printf("\nAlt+M then 4 (menu opened and closed, one field changed): median %zu bytes\n",
              Median(tinweave.choice_bytes));
  std::printf("peak resident memory with -T: %ld kB", tinweave.peak_kb);
  if (have_dialog) std::printf(" (dialog: %ld kB)", dialog.peak_kb);
  std::printf("\n");
  return 0;
}
