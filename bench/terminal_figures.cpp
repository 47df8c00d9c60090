// Tinweave as a user runs it, in a pseudo-terminal of 80 x 25, beside `dialog --menu` with
// three items measured by the same harness in the same run: time from start to the first
// complete frame, bytes written to the terminal for one highlight move in an open menu,
// bytes for a whole menu choice that changes one status field, and the peak resident
// memory of the process. Prints one line per figure.
//
// The first frame takes a few milliseconds, and on a small machine one start can take
// half as long again as the next: its figure comes from many starts of the two programs
// taken in turn, each ended once its frame shows, so that both meet the same moments of
// the machine and the medians hold still from one run of the benchmark to the next. Each
// start follows a moment of idleness, as a user's does: back-to-back starts find more of
// the machine's caches warm, which flatters the program that touches more of them.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "pty_terminal.hpp"

namespace {

constexpr int kRuns = 15;        // whole sessions, for the bytes and the memory
constexpr int kStartRuns = 101;  // starts, for the first frame
constexpr std::chrono::milliseconds kIdleBeforeStart{100};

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
T Quantile(std::vector<T> values, int percent) {
  std::sort(values.begin(), values.end());
  return values[values.size() * static_cast<std::size_t>(percent) / 100];
}
template <typename T>
T Median(const std::vector<T>& values) {
  return Quantile(values, 50);
}

// Milliseconds from starting the program to seeing `text`, the last thing its first frame
// draws; the program is then ended. Negative when it did not show.
double FirstFrameMs(const std::string& program, const std::vector<std::string>& args,
                    const std::vector<std::string>& env, std::string_view text) {
  tw::test::PtyTerminal term(80, 25);
  std::this_thread::sleep_for(kIdleBeforeStart);
  const auto start = std::chrono::steady_clock::now();
  if (!term.Spawn(program, args, env) || !term.WaitForText(text, 5000)) return -1;
  const double ms = MsSince(start);
  term.Signal(SIGTERM);
  return term.WaitExit(5000).has_value() ? ms : -1;
}

const std::vector<std::string> kDialogMenu = {"--menu", "Choose one", "12",  "40", "3",    "1",
                                              "One",    "2",          "Two", "3",  "Three"};

struct Figures {
  std::vector<double> startup_ms;
  std::vector<std::size_t> move_bytes;
  std::vector<std::size_t> choice_bytes;
  long peak_kb = 0;
};

bool MeasureTinweave(const std::vector<std::string>& env, Figures& f) {
  tw::test::PtyTerminal term(80, 25);
  if (!term.Spawn(TINWEAVE_BINARY, {"-T"}, env)) return false;
  if (!term.WaitForText("Initialize Printer and Exit", 5000)) return false;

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
  if (!term.Spawn("/usr/bin/dialog", kDialogMenu)) return false;
  if (!term.WaitForText("Cancel", 5000)) return false;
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
  for (int i = 0; i < kStartRuns; ++i) {
    // The button row is painted last: tinweave's frame is complete when it shows; dialog
    // draws its buttons after the list.
    const double ms = FirstFrameMs(TINWEAVE_BINARY, {"-T"}, env, "Initialize Printer and Exit");
    if (ms < 0) {
      std::fprintf(stderr, "tinweave did not show its first frame in the pseudo-terminal\n");
      return 1;
    }
    tinweave.startup_ms.push_back(ms);
    if (!have_dialog) continue;
    const double dialog_ms = FirstFrameMs("/usr/bin/dialog", kDialogMenu, {}, "Cancel");
    if (dialog_ms < 0) {
      std::fprintf(stderr, "dialog did not show its menu in the pseudo-terminal\n");
      have_dialog = false;
    }
    dialog.startup_ms.push_back(dialog_ms);
  }
  fs::remove_all(dir);

  std::printf("runs: %d sessions and %d starts each\n", kRuns, kStartRuns);
  const auto frame = [](const char* name, const std::vector<double>& ms) {
    std::printf("%s median %.2f ms (quartiles %.2f-%.2f)", name, Median(ms), Quantile(ms, 25),
                Quantile(ms, 75));
  };
  frame("first complete frame: tinweave", tinweave.startup_ms);
  if (have_dialog) {
    frame(", dialog --menu", dialog.startup_ms);
    std::printf(" (ratio %.2f)", Median(tinweave.startup_ms) / Median(dialog.startup_ms));
  }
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
