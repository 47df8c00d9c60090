#include "platform/clock.hpp"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/exit_signal.hpp"

namespace tw {
namespace {

// How often a wait lets the display answer its window system: often enough that a
// repaint after an uncovering looks immediate.
constexpr int kServiceMs = 20;

}  // namespace

void SystemClock::Wait(int milliseconds) {
  using Steady = std::chrono::steady_clock;
  const auto deadline = Steady::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (exit_signal::Noted()) return;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Steady::now());
    if (left.count() <= 0) return;
    int slice = static_cast<int>(left.count());
    if (HasWaitService()) {
      ServiceDuringWait();
      slice = std::min(slice, kServiceMs);
    }
    // Sleeps the slice, or less when an exit signal wakes the pipe (a descriptor of -1
    // is ignored: then only the slice passes).
    pollfd wake{exit_signal::WakeFd(), POLLIN, 0};
    ::poll(&wake, 1, slice);
  }
}

std::int32_t SystemClock::Hundredths() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto within_second =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 +
         static_cast<std::int32_t>(within_second / 10);
}

}  // namespace tw
