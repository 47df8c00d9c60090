/*
 * Turns raw display input into queued events and hands them out in order. GetEvent empties the
 * queue first and polls the display only while it is empty. Dispatch queues interrupts, resizes
 * and redraws itself, and offers keys and mouse actions to the devices in the order they were
 * added. A device that claims an input while switched off swallows it.
 */
#include "ui/kit/event_manager.hpp"

#include "platform/exit_signal.hpp"
#include "ui/kit/display.hpp"

namespace tw::kit {

namespace {

// How long one blocking poll waits before the devices are asked again.
constexpr int kPollMilliseconds = 100;

}  // namespace

Event EventFromInput(const RawInput& input, std::int32_t time) {
  Event e(input.type == RawInput::Type::kMouse ? kMouseEvent : kKeyEvent);
  e.key = input.key;
  e.ch = input.ch;
  e.modifiers = input.modifiers;
  e.action = input.action;
  e.button = input.button;
  e.column = input.column;
  e.row = input.row;
  e.pixel_x = input.pixel_x;
  e.pixel_y = input.pixel_y;
  e.time = time;
  return e;
}

bool KeyboardDevice::Take(const RawInput& input, EventManager& events) {
  if (input.type != RawInput::Type::kKey) return false;
  if (On()) events.PutEvent(EventFromInput(input, events.clock().Hundredths()));
  return true;
}

bool MouseDevice::Take(const RawInput& input, EventManager& events) {
  if (input.type != RawInput::Type::kMouse) return false;
  if (On()) events.PutEvent(EventFromInput(input, events.clock().Hundredths()));
  return true;
}

// A queue size of zero or less becomes one, so an empty queue always accepts an event.
EventManager::EventManager(Display& display, int queue_size, Clock& clock)
    : display_(display), clock_(clock), capacity_(queue_size > 0 ? queue_size : 1) {}

bool EventManager::PutEvent(const Event& event, QueuePlace place) {
  // Dispatch ignores this result, so input that arrives while capacity_ events wait is dropped.
  if (queue_.size() >= capacity_) return false;
  if (place == QueuePlace::kFront)
    queue_.push_front(event);
  else
    queue_.push_back(event);
  return true;
}

void EventManager::Dispatch(const RawInput& input) {
  switch (input.type) {
    case RawInput::Type::kNone:
      return;
    case RawInput::Type::kInterrupt:
      // Set before posting, so the check in GetEvent turns one noted signal into exactly one
      // kExit, placed ahead of anything already waiting.
      interrupted_ = true;
      PutEvent(kExit, QueuePlace::kFront);
      return;
    case RawInput::Type::kResize:
      PutEvent(kResize);
      return;
    case RawInput::Type::kRedraw:
      PutEvent(kRedraw);
      return;
    case RawInput::Type::kKey:
    case RawInput::Type::kMouse:
      // The first device that accepts the input's type ends the search, whether or not it queues
      // anything.
      for (auto& device : devices_)
        if (device->Take(input, *this)) return;
      return;
  }
}

bool EventManager::GetEvent(Event& out, GetMode mode) {
  // An exit signal is noted by whichever handler caught it (the display's or the
  // program's own); here it becomes the exit once, whatever the display reports.
  for (;;) {
    // Checked on every pass, so a signal noted during a wait is seen within one poll.
    if (exit_signal::Noted() && !interrupted_) Dispatch(RawInput{RawInput::Type::kInterrupt});
    if (!queue_.empty()) break;
    RawInput input;
    // NoWait returns false only when the poll brings nothing; an input that queues nothing makes
    // it poll again.
    if (display_.Poll(input, mode == GetMode::kWait ? kPollMilliseconds : 0))
      Dispatch(input);
    else if (mode == GetMode::kNoWait)
      return false;
  }
  out = queue_.front();
  queue_.pop_front();
  return true;
}

void EventManager::ShowCursor(bool on) {
  for (auto& device : devices_)
    if (auto* cursor = dynamic_cast<CursorDevice*>(device.get())) cursor->SwitchOn(on);
}

bool EventManager::CursorOn() const {
  // Only the first cursor device found answers, while ShowCursor switches every one.
  for (const auto& device : devices_)
    if (auto* cursor = dynamic_cast<const CursorDevice*>(device.get())) return cursor->On();
  return false;
}

}  // namespace tw::kit
