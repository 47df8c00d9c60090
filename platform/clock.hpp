// Time as the program sees it: blocking waits in milliseconds and the time of day.
// Everything that waits goes through a Clock so that tests run in virtual time.
#pragma once

#include <cstdint>

namespace tw {

class Clock {
 public:
  virtual ~Clock() = default;
  // Blocks for the given number of milliseconds.
  virtual void Wait(int milliseconds) = 0;
  // Hundredths of a second since midnight, local time.
  virtual std::int32_t Hundredths() = 0;
};

// The real clock of the machine.
Clock& SystemClock();

}  // namespace tw
