// The entry point of the commands' module.
#include "app/commands_module.hpp"

#include "app/cli.hpp"

extern "C" __attribute__((visibility("default"))) int tinweave_run_command(int argc, char** argv) {
  return tw::cli::RunCommand(argc, argv);
}
