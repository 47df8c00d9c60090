// Time as the program sees it: blocking waits in milliseconds and the time of day.
// Everything that waits goes through a Clock so that tests run in virtual time.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace tw {

class Clock {
 public:
  virtual ~Clock() = default;
  // Blocks for the given number of milliseconds, less when the user asks the program to
  // end (an exit signal): the wait then ends at once, so that the program can.
  virtual void Wait(int milliseconds) = 0;
  // Hundredths of a second since midnight, local time.
  virtual std::int32_t Hundredths() = 0;

  // Work done again and again while a wait lasts: a display keeps answering its window
  // system (repaints, resizes, pings) while the program waits. Empty for none.
  void SetWaitService(std::function<void()> service) { service_ = std::move(service); }

 protected:
  void ServiceDuringWait() {
    if (service_) service_();
  }
  bool HasWaitService() const { return static_cast<bool>(service_); }

 private:
  std::function<void()> service_;
};

// The real clock of the machine. Start-up makes the program's one; its wait service is
// the program's display.
class SystemClock final : public Clock {
 public:
  void Wait(int milliseconds) override;
  std::int32_t Hundredths() override;
};

}  // namespace tw
