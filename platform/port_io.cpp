#include "platform/port_io.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace tw {

WriteResult WriteByte(int fd, std::uint8_t byte, int timeout_ms, int send_flags) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const ssize_t n = send_flags != 0 ? ::send(fd, &byte, 1, send_flags) : ::write(fd, &byte, 1);
    if (n == 1) return WriteResult::Written;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
      return WriteResult::Failed;

    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return WriteResult::TimedOut;
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) return WriteResult::Failed;
    if (ready > 0 && (p.revents & (POLLERR | POLLNVAL)) && !(p.revents & POLLOUT))
      return WriteResult::Failed;
  }
}

}  // namespace tw
