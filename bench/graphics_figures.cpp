// Tinweave on its graphics display in an X server (run it under xvfb-run): time from
// start to the first presented frame, CPU per key press that changes a status field, and
// the peak resident memory of the process. Prints one line per figure.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t Spawn(const fs::path& dir, bool screenshot) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  env.push_back("TINWEAVE=" + dir.string() + "/");
  env.push_back("TINWEAVE_LPT1=file:" + (dir / "lpt1").string());
  env.push_back("SDL_AUDIODRIVER=dummy");
  if (screenshot) env.push_back("TINWEAVE_SCREENSHOT=" + (dir / "frame.bmp").string());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = TINWEAVE_BINARY;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  return pid;
}

// Waits for the program's window and puts the pointer in it, so that it has the keyboard.
bool FindWindow() {
  return std::system(
             "w=$(xdotool search --sync --name '^Tinweave$' | head -1) && "
             "xdotool mousemove --window \"$w\" 10 10") == 0;
}

// CPU seconds and peak memory of a run that types the keys and then leaves by the menu.
bool TypeAndLeave(const fs::path& dir, const std::string& keys, double& cpu_s, long& peak_kb) {
  const pid_t pid = Spawn(dir, false);
  if (pid < 0 || !FindWindow()) return false;
  const std::string command = "xdotool key --delay 2 " + keys + " alt+f x";
  if (std::system(command.c_str()) != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  cpu_s = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  peak_kb = std::max(peak_kb, usage.ru_maxrss);
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  if (std::getenv("DISPLAY") == nullptr) {
    std::fprintf(stderr, "needs an X server: run under xvfb-run\n");
    return 2;
  }
  const fs::path dir =
      fs::temp_directory_path() / ("tinweave-gfx-figures-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::copy_file(TINWEAVE_DEFAULT_CONFIG, dir / "tinweave.cfg",
                fs::copy_options::overwrite_existing);

  // Start-up: from spawning the process to the screenshot of its first frame, which the
  // display writes right after presenting it.
  constexpr int kRuns = 15;
  std::vector<double> startup_ms;
  long peak_kb = 0;
  for (int i = 0; i < kRuns; ++i) {
    fs::remove(dir / "frame.bmp");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn(dir, true);
    if (pid < 0) return 1;
    while (!fs::exists(dir / "frame.bmp")) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) return 1;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    startup_ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    peak_kb = std::max(peak_kb, usage.ru_maxrss);
  }

  // CPU per key press: Alt+M opens the Mode menu, a digit chooses a mode and the Print Mode
  // field changes. The same run without those keys is taken off.
  constexpr int kCycles = 300;
  std::string keys;
  for (int i = 0; i < kCycles; ++i) keys += i % 2 ? "alt+m 1 " : "alt+m 4 ";
  std::vector<double> per_key_ms;
  for (int i = 0; i < 3; ++i) {
    double base = 0, typed = 0;
    if (!TypeAndLeave(dir, "", base, peak_kb) || !TypeAndLeave(dir, keys, typed, peak_kb)) return 1;
    per_key_ms.push_back((typed - base) * 1000.0 / (2 * kCycles));
  }
  fs::remove_all(dir);

  std::printf("start-up to first presented frame: median %.1f ms, worst %.1f ms (%d runs)\n",
              Median(startup_ms), *std::max_element(startup_ms.begin(), startup_ms.end()), kRuns);
  std::printf(
      "CPU per key press (menu open, item chosen, status field changed): median %.3f ms (%d keys x "
      "3)\n",
      Median(per_key_ms), 2 * kCycles);
  std::printf("peak resident memory: %.1f MB\n", static_cast<double>(peak_kb) / 1024.0);
  return 0;
}
