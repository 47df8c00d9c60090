/*
 * Writes one byte to a non-blocking descriptor, retrying until the deadline; each wait also polls
 * the exit-signal wake descriptor, so the user's request to end the program cuts it short.
 */
#include "platform/port_io.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/exit_signal.hpp"

namespace tw {

WriteResult WriteByte(int fd, std::uint8_t byte, int timeout_ms, int send_flags) {
  using Clock = std::chrono::steady_clock;
  // Fixed once, so retries after would-block or interruption never stretch the overall limit.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // Once the user asked the program to end, no byte's deadline lasts any longer.
    if (exit_signal::Noted()) return WriteResult::kTimedOut;
    const ssize_t n = send_flags != 0 ? ::send(fd, &byte, 1, send_flags) : ::write(fd, &byte, 1);
    if (n == 1) return WriteResult::kWritten;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
      return WriteResult::kFailed;

    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // With timeout_ms of 0 or less, a single write is tried before timing out.
    if (left <= 0) return WriteResult::kTimedOut;
    pollfd p[2] = {{fd, POLLOUT, 0}, {exit_signal::WakeFd(), POLLIN, 0}};
    const int ready = ::poll(p, 2, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) return WriteResult::kFailed;
    // An error or invalid descriptor without writability cannot clear, so retrying would only
    // spin.
    if (ready > 0 && (p[0].revents & (POLLERR | POLLNVAL)) && !(p[0].revents & POLLOUT))
      return WriteResult::kFailed;
  }
}

}  // namespace tw
