// Input as a display delivers it, before the event manager turns it into kit events.
// The terminal and graphics displays decode their devices into these; tests script them.
#pragma once

#include <cstdint>

namespace tw::kit {

enum class Key : std::uint16_t {
  kNone,
  kChar,  // a printable character: RawInput::ch holds it in code page 437
  kEnter,
  kEscape,
  kTab,
  kBackTab,  // Shift+Tab
  kBackspace,
  kDelete,
  kInsert,
  kLeft,
  kRight,
  kUp,
  kDown,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

enum Modifier : std::uint8_t { kShift = 1, kCtrl = 2, kAlt = 4 };

enum class MouseAction : std::uint8_t { kPress, kRelease, kMove, kWheelUp, kWheelDown };

// The mouse button that presses, chooses and focuses; the others do nothing.
inline constexpr std::uint8_t kLeftButton = 1;

struct RawInput {
  enum class Type : std::uint8_t {
    kNone,
    kKey,
    kMouse,
    kResize,     // the screen changed size: read the new size from the display
    kInterrupt,  // Ctrl+C, SIGTERM or SIGHUP: leave as "Exit Program" does
    kRedraw,     // the whole screen must be painted again (after SIGCONT)
  };
  Type type = Type::kNone;

  // Key
  Key key = Key::kNone;
  std::uint8_t ch = 0;         // Key::kChar (and Alt+letter): the character, code page 437
  std::uint8_t modifiers = 0;  // Modifier bits

  // Mouse: position in cells, and in pixels on the graphics display (-1 elsewhere)
  MouseAction action = MouseAction::kPress;
  std::uint8_t button = 0;  // 1 left, 2 middle, 3 right; 0 for moves and the wheel
  int column = 0;
  int row = 0;
  int pixel_x = -1;
  int pixel_y = -1;
};

}  // namespace tw::kit
