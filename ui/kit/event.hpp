// The kit's event record: a 16-bit type plus what the type needs. Command values of the
// program are positive; the kit's own types are the negative constants below and the two
// commands kExit and kSelect.
#pragma once

#include <cstdint>

#include "ui/kit/raw_input.hpp"

namespace tw::kit {

using EventType = std::int16_t;

inline constexpr EventType kNoEvent = 0;
inline constexpr EventType kNoWindow = -3;       // the window manager has no window left
inline constexpr EventType kClose = -11;         // takes the front window off (and destroys it)
inline constexpr EventType kFocusLeaving = -13;  // user-function code: the focus leaves the object
inline constexpr EventType kKeyEvent = -20;      // a key: Event::key, ch, modifiers
inline constexpr EventType kMouseEvent = -21;    // a mouse action: Event::action, button, position
inline constexpr EventType kResize = -22;        // the screen changed size
inline constexpr EventType kRedraw = -23;        // the whole screen must be painted again
inline constexpr EventType kExit = 1000;         // leave the program
inline constexpr EventType kSelect = 1002;  // user-function code and event: an object was chosen

// Half a second: two clicks on the same list line closer than this act on it.
inline constexpr int kDoubleClickHundredths = 50;

struct Event {
  EventType type = kNoEvent;

  // kKeyEvent
  Key key = Key::kNone;
  std::uint8_t ch = 0;  // code page 437
  std::uint8_t modifiers = 0;

  // kMouseEvent: position in cells, and in pixels on the graphics display (-1 elsewhere)
  MouseAction action = MouseAction::kPress;
  std::uint8_t button = 0;
  int column = 0;
  int row = 0;
  int pixel_x = -1;
  int pixel_y = -1;

  // Time of day in hundredths of a second when the input arrived (0 for posted events).
  std::int32_t time = 0;

  Event() = default;
  explicit Event(EventType t) : type(t) {}

  bool IsKey(Key k) const { return type == kKeyEvent && key == k; }
};

// Builds the event of a key or mouse input.
Event EventFromInput(const RawInput& input, std::int32_t time);

}  // namespace tw::kit
