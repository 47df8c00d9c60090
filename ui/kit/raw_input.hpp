// Input as a display delivers it, before the event manager turns it into kit events.
// The terminal and graphics displays decode their devices into these; tests script them.
#pragma once

#include <cstdint>

namespace tw::kit {

enum class Key : std::uint16_t {
  None,
  Char,  // a printable character: RawInput::ch holds it in code page 437
  Enter,
  Escape,
  Tab,
  BackTab,  // Shift+Tab
  Backspace,
  Delete,
  Insert,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

enum Modifier : std::uint8_t { kShift = 1, kCtrl = 2, kAlt = 4 };

enum class MouseAction : std::uint8_t { Press, Release, Move, WheelUp, WheelDown };

// The mouse button that presses, chooses and focuses; the others do nothing.
inline constexpr std::uint8_t kLeftButton = 1;

struct RawInput {
  enum class Type : std::uint8_t {
    None,
    Key,
    Mouse,
    Resize,     // the screen changed size: read the new size from the display
    Interrupt,  // Ctrl+C, SIGTERM or SIGHUP: leave as "Exit Program" does
    Redraw,     // the whole screen must be painted again (after SIGCONT)
  };
  Type type = Type::None;

  // Key
  Key key = Key::None;
  std::uint8_t ch = 0;         // Key::Char (and Alt+letter): the character, code page 437
  std::uint8_t modifiers = 0;  // Modifier bits

  // Mouse: position in cells, and in pixels on the graphics display (-1 elsewhere)
  MouseAction action = MouseAction::Press;
  std::uint8_t button = 0;  // 1 left, 2 middle, 3 right; 0 for moves and the wheel
  int column = 0;
  int row = 0;
  int pixel_x = -1;
  int pixel_y = -1;
};

}  // namespace tw::kit
