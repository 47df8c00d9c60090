// `tinweave send office --port file:...` from start to end, against printf of the same
// bytes: median wall time and peak resident memory over many runs, and the libraries the
// command has loaded (read from /proc/PID/maps while it waits for a printer on a loopback
// socket after the reset). Targets: at most 3 ms, at most 3 MB, no display library.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each of the 200 rounds measures both commands in turn, so the loop below makes 400 spawns.
constexpr int kRuns = 200;

// Wall time from fork until the child is reaped, and the child's ru_maxrss, which Linux reports in
// kilobytes.
struct Run {
  double ms;
  long rss_kb;
};

// The child's argv and envp point into the caller's strings, which stay valid because the child
// calls execve right away; execve takes the program as a path and does no PATH search, and if it
// fails the child exits with 127. A failed fork returns -1 to the caller.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // Only standard output goes to /dev/null, so neither program writes its bytes to the terminal;
    // standard error stays open for failure messages.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::execve(args[0].c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

// The time covers fork, exec, the whole run and the reaping, so both programs pay the same
// start-up cost.
Run Measure(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Spawn(args, env);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Any nonzero exit or a signal stops the benchmark; the raw wait status is printed, so an exit
  // of 1 shows as 256.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s ended with status %d\n", args[0].c_str(), status);
    std::exit(1);
  }
  return {ms, usage.ru_maxrss};
}

// With an even count this takes the upper middle: 200 values give index 100 after sorting.
template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// printf's format for the bytes: every byte as an octal escape.
std::string PrintfFormat(const std::string& bytes) {
  std::string format;
  char octal[8];
  for (const char c : bytes) {
    std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
    format += octal;
  }
  return format;
}

// The shared objects mapped into a running process.
std::set<std::string> Libraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> libraries;
  std::string line;
  while (std::getline(maps, line)) {
    const auto slash = line.find('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
      libraries.insert(std::filesystem::path(line.substr(slash)).filename());
  }
  return libraries;
}

}  // namespace

int main() {
  const std::string dir = std::filesystem::temp_directory_path() / "tinweave-send-figures";
  // Clearing the directory first matters because copy_file without overwrite fails when the target
  // exists.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(TINWEAVE_DEFAULT_CONFIG, dir + "/tinweave.cfg");
  std::filesystem::copy_file(TINWEAVE_OFFICE_SETUP, dir + "/office.tw");
  // The environment holds only these two entries, so the command sees no DISPLAY.
  const std::vector<std::string> env{"TINWEAVE=" + dir, "PATH=/usr/bin:/bin"};
  const std::string out = dir + "/out";
  const std::vector<std::string> send{TINWEAVE_BINARY, "send", "office", "--port", "file:" + out};

  std::vector<double> tinweave_ms, printf_ms;
  std::vector<long> tinweave_kb, printf_kb;
  (void)Measure(send, env);  // warm the page cache
  std::ifstream in(out, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::string> printf_args{"/usr/bin/printf", PrintfFormat(bytes)};
  // The two commands alternate in each round, so both meet the same state of the machine.
  for (int i = 0; i < kRuns; ++i) {
    const Run t = Measure(send, env);
    tinweave_ms.push_back(t.ms);
    tinweave_kb.push_back(t.rss_kb);
    const Run p = Measure(printf_args, env);
    printf_ms.push_back(p.ms);
    printf_kb.push_back(p.rss_kb);
  }

  // The same command, held alive by a printer on a loopback socket: after the reset it
  // waits for the printer, and its libraries can be read meanwhile.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the kernel for a free one, which getsockname reads back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(listener, 1);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const pid_t held = Spawn({TINWEAVE_BINARY, "send", "office", "--port",
                            "socket://127.0.0.1:" + std::to_string(ntohs(address.sin_port))},
                           env);
  // After the connection is accepted, the pause lets the command reach its wait for the printer
  // before its maps are read.
  const int peer = ::accept(listener, nullptr, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::set<std::string> libraries = Libraries(held);
  int status = 0;
  ::waitpid(held, &status, 0);
  ::close(peer);
  ::close(listener);

  std::vector<std::string> display;
  for (const std::string& library : libraries)
    if (library.starts_with("libncurses") || library.starts_with("libSDL") ||
        library.starts_with("libtinfo") || library.starts_with("libX") ||
        library == "tinweave-interactive.so" || library == "tinweave-graphics.so")
      display.push_back(library);

  const double t_ms = Median(tinweave_ms);
  const double t_mb = Median(tinweave_kb) / 1024.0;
  std::printf("tinweave send office --port file: (%zu bytes), %d runs\n", bytes.size(), kRuns);
  std::printf("  median wall time %.2f ms (target <= 3 ms: %s); printf of the same bytes %.2f ms\n",
              t_ms, t_ms <= 3.0 ? "met" : "missed", Median(printf_ms));
  std::printf("  median peak RSS %.2f MB (target <= 3 MB: %s); printf %.2f MB\n", t_mb,
              t_mb <= 3.0 ? "met" : "missed", Median(printf_kb) / 1024.0);
  std::printf("  libraries mapped:");
  for (const std::string& library : libraries) std::printf(" %s", library.c_str());
  // Only the first display library found is named here; the full list is printed above.
  std::printf("\n  display libraries: %s\n", display.empty() ? "none" : display.front().c_str());
  std::filesystem::remove_all(dir);
  return display.empty() ? 0 : 1;
}
