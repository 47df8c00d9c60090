// Input devices are objects the event manager polls: each is offered the display's raw
// input in turn and turns what belongs to it into events. A device switched off takes its
// input and drops it.
#pragma once

#include "ui/kit/raw_input.hpp"

namespace tw::kit {

class EventManager;

class InputDevice {
 public:
  explicit InputDevice(bool on = true) : on_(on) {}
  virtual ~InputDevice() = default;

  // True when the input was this device's (whether or not it made an event of it).
  virtual bool Take(const RawInput& input, EventManager& events) = 0;

  bool On() const { return on_; }
  void SwitchOn(bool on) { on_ = on; }

 private:
  bool on_;
};

class KeyboardDevice final : public InputDevice {
 public:
  using InputDevice::InputDevice;
  bool Take(const RawInput& input, EventManager& events) override;
};

class MouseDevice final : public InputDevice {
 public:
  using InputDevice::InputDevice;
  bool Take(const RawInput& input, EventManager& events) override;
};

// The text cursor. It takes no input: the kit switches it on while an editable field has
// the focus, and the screen shows a cursor only while it is on.
class CursorDevice final : public InputDevice {
 public:
  explicit CursorDevice(bool on = false) : InputDevice(on) {}
  bool Take(const RawInput&, EventManager&) override { return false; }
};

}  // namespace tw::kit
