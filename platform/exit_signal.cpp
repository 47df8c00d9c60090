#include "platform/exit_signal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace tw::exit_signal {
namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// What the handlers touch: set up before they are installed, never freed. A signal handler
// can reach nothing but namespace-scope variables: the one exception to the program state
// living in one object.
volatile sig_atomic_t g_noted = 0;
int g_pipe[2] = {-1, -1};
std::array<struct sigaction, kSignals.size()> g_previous{};
std::array<bool, kSignals.size()> g_caught{};

void OnExitSignal(int) {
  Note();
}

}  // namespace

bool Prepare() {
  if (g_pipe[0] >= 0) return true;
  int fds[2];
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  g_pipe[1] = fds[1];
  g_pipe[0] = fds[0];
  return true;
}

void Note() {
  const int saved_errno = errno;
  g_noted = 1;
  if (g_pipe[1] >= 0) {
    const char byte = 1;
    // A full pipe is readable already: the byte is not needed then.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
  }
  errno = saved_errno;
}

bool Noted() {
  return g_noted != 0;
}

int WakeFd() {
  return g_pipe[0];
}

void Forget() {
  g_noted = 0;
  if (g_pipe[0] < 0) return;
  char bytes[64];
  while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

void Catch() {
  Prepare();
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (g_caught[i]) continue;
    struct sigaction now {};
    if (sigaction(kSignals[i], nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction ours {};
    ours.sa_handler = OnExitSignal;
    sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_RESTART;
    if (sigaction(kSignals[i], &ours, &g_previous[i]) == 0) g_caught[i] = true;
  }
}

void Release() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (!g_caught[i]) continue;
    sigaction(kSignals[i], &g_previous[i], nullptr);
    g_caught[i] = false;
  }
}

}  // namespace tw::exit_signal
