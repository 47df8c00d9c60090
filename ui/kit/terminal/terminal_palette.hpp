// The colours of the terminal display: each role of the kit as the classic DOS look drew
// it, or as a monochrome attribute when the terminal has no colours or NO_COLOR is set.
#pragma once

#include <curses.h>

#include "ui/kit/color_role.hpp"

namespace tw::kit {

struct CellStyle {
  attr_t attributes = A_NORMAL;
  short pair = 0;
};

class TerminalPalette {
 public:
  // Decides between colour and monochrome; with colour, defines one pair per role.
  // Call after ncurses has started.
  void Install();
  bool Colour() const { return colour_; }
  CellStyle Style(Role role) const;

 private:
  bool colour_ = false;
  bool sixteen_ = false;  // bright colours are colours 8-15 rather than bold
};

}  // namespace tw::kit
