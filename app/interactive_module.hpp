// The interactive program lives in a module of its own, with the windows and the terminal
// display: the program loads it only when it is started without a command, so that the
// commands load none of the display libraries.
#pragma once

namespace tw {

// The interactive program, switches and all; answers the process exit status.
using RunInteractiveFunction = int (*)(int argc, char** argv);
constexpr const char* kRunInteractive = "tinweave_run_interactive";

}  // namespace tw
