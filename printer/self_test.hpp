// The self-test page: every print mode, every font in the letter-quality modes and a set
// of effect combinations, each line printed in the settings it names. The user's settings
// are given back at the end.
#pragma once

#include "printer/printer.hpp"

namespace tw {

// Runs the whole test; nothing is printed when the port initialisation is cancelled. True
// when the whole page went out.
bool SelfTest(Printer& printer);

}  // namespace tw
