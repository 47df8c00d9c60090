// What ncurses reads, turned into the kit's raw input: characters, key codes and mouse
// reports. Pure functions, so every key can be checked without a terminal.
#pragma once

#include <curses.h>

#include "ui/kit/raw_input.hpp"

namespace tw::kit::terminal_keys {

// A character as get_wch returns it: printable Unicode becomes a code page 437 Char;
// control codes become Enter, Tab, Esc, Backspace or Ctrl+letter. False when there is
// nothing to deliver (a character code page 437 cannot show).
bool FromChar(wint_t ch, RawInput& out);

// A key code as get_wch returns it (arrows, function keys, and the modified keys that
// terminfo names such as kUP5). False for codes the kit has no key for.
bool FromKeyCode(int code, RawInput& out);

// A mouse report: presses, releases and the wheel, at the cell under the pointer.
bool FromMouse(const MEVENT& event, RawInput& out);

// The reports to ask ncurses for.
mmask_t MouseMask();

}  // namespace tw::kit::terminal_keys
