// A check that needs a fixed port of the loopback (the 9100 of a printer) runs in a child
// process with a network of its own: a loopback on which nothing else of the machine
// listens. As root that is a new network namespace; otherwise a user namespace of its own
// may give the right to make one.
#pragma once

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace tw::test {

struct OwnNetworkRun {
  bool entered = false;  // false: no network of its own could be made here
  std::string why_not;   // when not entered, why
  bool passed = false;   // when entered: the checks of the body all held
};

namespace own_network_detail {

inline std::string Why(const char* what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

// Empty when this process now has a network of its own with its loopback up.
inline std::string Enter() {
  if (::unshare(CLONE_NEWNET) != 0) {
    const std::string first = Why("a network namespace", errno);
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
      return first + "; " + Why("with a user namespace", errno);
  }
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Why("a socket", errno);
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  std::string why;
  if (::ioctl(fd, SIOCGIFFLAGS, &request) != 0) {
    why = Why("the loopback's flags", errno);
  } else {
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    if (::ioctl(fd, SIOCSIFFLAGS, &request) != 0) why = Why("the loopback up", errno);
  }
  ::close(fd);
  return why;
}

}  // namespace own_network_detail

// Runs `body` (gtest checks and all) in a child with a network of its own. The child's
// failures are printed where the test's output goes; the answer says whether they held.
inline OwnNetworkRun InOwnNetwork(const std::function<void()>& body) {
  OwnNetworkRun run;
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    run.why_not = own_network_detail::Why("a pipe", errno);
    return run;
  }
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    const std::string why = own_network_detail::Enter();
    if (!why.empty()) {
      [[maybe_unused]] const ssize_t n = ::write(report[1], why.data(), why.size());
      ::_exit(2);
    }
    body();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  ::close(report[1]);
  if (pid < 0) {
    ::close(report[0]);
    run.why_not = own_network_detail::Why("a child process", errno);
    return run;
  }
  char buffer[512];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    run.why_not.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(report[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.entered = run.why_not.empty();
  run.passed = run.entered && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (run.entered && !WIFEXITED(status)) ADD_FAILURE() << "the child ended by signal " << status;
  return run;
}

}  // namespace tw::test
