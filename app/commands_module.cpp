// The entry point of the commands' module.
#include "app/commands_module.hpp"

#include "app/cli.hpp"

// noexcept: an exception ends the process here, in the module's own copy of the runtime, as
// it would at the end of main, instead of crossing into the program's.
extern "C" __attribute__((visibility("default"))) int tinweave_run_command(int argc,
                                                                           char** argv) noexcept {
  return tw::cli::RunCommand(argc, argv);
}
