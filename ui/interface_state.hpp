// The interactive program's state: the state the printer and the settings files work on,
// and what only the windows read. Start-up creates one and lends it out; the layout is not
// here, because the display it runs on decides it (ui/layout.hpp).
#pragma once

#include "printer/program_state.hpp"

namespace tw {

struct InterfaceState {
  ProgramState program;
  // A message box was ended with its Exit button; start-up then shuts down.
  bool exit_request = false;
};

}  // namespace tw
