// The colours of the terminal display: each role of the kit as the classic DOS look drew
// it, or as a monochrome attribute when the terminal has no colours or NO_COLOR is set.
#pragma once

#include "ui/kit/color_role.hpp"
#include "ui/kit/terminal/frame_writer.hpp"

namespace tw::kit {

class TerminalPalette {
 public:
  // Decides between colour and monochrome. Call after ncurses has started.
  void Install();
  // How each role is drawn on this terminal.
  RoleLooks Looks() const;

 private:
  bool colour_ = false;
  bool sixteen_ = false;  // bright colours are colours 8-15 rather than bold
};

}  // namespace tw::kit
