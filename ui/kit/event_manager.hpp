// The queue of events and the devices that fill it. GetEvent polls the devices while the
// queue is empty; PutEvent lets the program and the kit post events themselves.
//
// Interrupts (Ctrl+C, SIGTERM, SIGHUP as the display reports them, or as noted by any
// handler, see platform/exit_signal.hpp) put the exit event
// (kExit) at the front of the queue, so the main loop ends as "Exit Program" ends it, and
// set a flag that stays: a nested loop (a modal dialog) that does not end on kExit checks
// Interrupted() and returns, so that the outer loop gets to see the exit too.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/clock.hpp"
#include "ui/kit/event.hpp"
#include "ui/kit/input_device.hpp"

namespace tw::kit {

class Display;

enum class QueuePlace : std::uint8_t { kEnd, kFront };
enum class GetMode : std::uint8_t { kWait, kNoWait };

class EventManager {
 public:
  EventManager(Display& display, int queue_size, Clock& clock);
  ~EventManager() = default;
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;

  // Devices are polled in the order they were added.
  template <class Device>
  Device* Add(std::unique_ptr<Device> device) {
    Device* raw = device.get();
    devices_.push_back(std::move(device));
    return raw;
  }

  // False (and nothing changes) when the queue is full.
  bool PutEvent(const Event& event, QueuePlace place = QueuePlace::kEnd);
  bool PutEvent(EventType type, QueuePlace place = QueuePlace::kEnd) {
    return PutEvent(Event(type), place);
  }

  // Takes the next event off the queue. Wait blocks until there is one; NoWait polls the
  // devices once and returns false when nothing came.
  bool GetEvent(Event& out, GetMode mode = GetMode::kWait);

  int Pending() const { return static_cast<int>(queue_.size()); }
  bool Interrupted() const { return interrupted_; }
  // Switches the text cursor device (if there is one) on or off.
  void ShowCursor(bool on);
  bool CursorOn() const;

  Display& display() { return display_; }
  Clock& clock() { return clock_; }

 private:
  void Dispatch(const RawInput& input);

  Display& display_;
  Clock& clock_;
  std::size_t capacity_;
  std::deque<Event> queue_;
  std::vector<std::unique_ptr<InputDevice>> devices_;
  bool interrupted_ = false;
};

}  // namespace tw::kit
