// The self-test page: every print mode, every font in the letter-quality modes and a set
// of effect combinations, each line printed in the settings it names. The user's settings
// are given back at the end.
#pragma once

#include "platform/result.hpp"
#include "printer/printer.hpp"

namespace tw {

// Runs the whole test as one job; nothing is printed when the port initialisation is
// cancelled. Fails as Printer::SendJob does, once the user has given up on the port; the
// user's settings come back either way.
[[nodiscard]] Status SelfTest(Printer& printer);

}  // namespace tw
