#include "ui/kit/terminal/terminal_signals.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "platform/exit_signal.hpp"

namespace tw::kit::terminal_signals {
namespace {

struct Watched {
  int signal;
  unsigned pending;  // 0: a crash signal
};

constexpr std::array<Watched, 12> kWatched = {{
    {SIGINT, kInterrupt},
    {SIGTERM, kInterrupt},
    {SIGHUP, kInterrupt},
    {SIGWINCH, kResize},
    {SIGTSTP, kSuspend},
    {SIGCONT, kContinue},
    {SIGSEGV, 0},
    {SIGBUS, 0},
    {SIGFPE, 0},
    {SIGILL, 0},
    {SIGABRT, 0},
    {SIGQUIT, 0},  // Ctrl+\ dumps core: the user must get the terminal back as well
}};

// Everything the handlers touch lives here, set up before they are installed. A signal
// handler can reach nothing but namespace-scope variables: these are the one exception to
// the program state living in one object.
int g_tty_fd = -1;
int g_pipe[2] = {-1, -1};
termios g_saved_modes{};
std::array<struct sigaction, kWatched.size()> g_previous{};
volatile sig_atomic_t g_installed = 0;
volatile sig_atomic_t g_entered = 0;

// Two buffers so that a crash while the sequence is being replaced still finds a whole one.
std::array<std::array<char, 512>, 2> g_leave{};
std::array<volatile sig_atomic_t, 2> g_leave_length{};
volatile sig_atomic_t g_leave_current = 0;

std::size_t IndexOf(int signal) {
  for (std::size_t i = 0; i < kWatched.size(); ++i)
    if (kWatched[i].signal == signal) return i;
  return kWatched.size();
}

void WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

void OnSignal(int signal) {
  const int saved_errno = errno;
  const std::size_t i = IndexOf(signal);
  // The program's waits end on it as well, not only the screen's Poll.
  if (i < kWatched.size() && kWatched[i].pending == kInterrupt) exit_signal::Note();
  if (i < kWatched.size() && g_pipe[1] >= 0) {
    const auto byte = static_cast<unsigned char>(kWatched[i].pending);
    [[maybe_unused]] const ssize_t n =
        write(g_pipe[1], &byte, 1);  // a full pipe already wakes Poll
  }
  errno = saved_errno;
}

void OnCrash(int signal) {
  RestoreTerminal();
  const std::size_t i = IndexOf(signal);
  if (i < kWatched.size()) sigaction(signal, &g_previous[i], nullptr);
  // Delivered with the previous handler once this one returns (the signal is blocked
  // while it runs); a fault that repeats on return ends up there as well.
  raise(signal);
}

bool MakePipe() {
  if (pipe(g_pipe) != 0) return false;
  for (int fd : g_pipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return true;
}

void ClosePipe() {
  for (int& fd : g_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void InstallHandler(std::size_t i, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = kWatched[i].pending != 0 ? OnSignal : OnCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(kWatched[i].signal, &action, previous);
}

}  // namespace

bool Install(int tty_fd) {
  if (g_installed) return false;  // another screen has the terminal
  if (tcgetattr(tty_fd, &g_saved_modes) != 0 || !exit_signal::Prepare() || !MakePipe()) {
    ClosePipe();
    return false;
  }
  g_tty_fd = tty_fd;
  for (std::size_t i = 0; i < kWatched.size(); ++i) InstallHandler(i, &g_previous[i]);
  g_installed = 1;
  return true;
}

void Uninstall() {
  if (!g_installed) return;
  for (std::size_t i = 0; i < kWatched.size(); ++i)
    sigaction(kWatched[i].signal, &g_previous[i], nullptr);
  g_installed = 0;
  ClosePipe();
  g_tty_fd = -1;
}

int WakeFd() {
  return g_pipe[0];
}

unsigned Take() {
  unsigned pending = 0;
  std::array<unsigned char, 64> bytes{};
  for (;;) {
    const ssize_t n = read(g_pipe[0], bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) pending |= bytes[static_cast<std::size_t>(i)];
  }
  return pending;
}

void SetLeaveSequence(std::string_view bytes) {
  const sig_atomic_t next = 1 - g_leave_current;
  const std::size_t length = std::min(bytes.size(), g_leave[0].size());
  std::memcpy(g_leave[static_cast<std::size_t>(next)].data(), bytes.data(), length);
  g_leave_length[static_cast<std::size_t>(next)] = static_cast<sig_atomic_t>(length);
  g_leave_current = next;
}

void MarkEntered() {
  g_entered = 1;
}
bool Entered() {
  return g_entered != 0;
}

void RestoreTerminal() {
  if (!g_entered || g_tty_fd < 0) return;
  g_entered = 0;
  const auto current = static_cast<std::size_t>(g_leave_current);
  WriteAll(g_tty_fd, g_leave[current].data(), static_cast<std::size_t>(g_leave_length[current]));
  tcsetattr(g_tty_fd, TCSADRAIN, &g_saved_modes);
}

void StopSelf() {
  struct sigaction ours {};
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGTSTP, &fallback, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  // The kernel discards this in an orphaned process group (no shell to continue us).
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace tw::kit::terminal_signals
