// A clock whose waits advance virtual time at once and are recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/clock.hpp"

namespace tw::test {

class FakeClock final : public Clock {
 public:
  void Wait(int milliseconds) override {
    ServiceDuringWait();  // once: what a real wait does again and again
    waits.push_back(milliseconds);
    now_ms += milliseconds;
  }
  std::int32_t Hundredths() override { return static_cast<std::int32_t>(now_ms / 10); }

  long long TotalWaited() const {
    long long total = 0;
    for (int w : waits) total += w;
    return total;
  }

  std::vector<int> waits;
  long long now_ms = 0;
};

}  // namespace tw::test
