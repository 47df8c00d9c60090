// The program only chooses: a command word loads the commands' module, anything else the
// interactive program's. Neither runs in the program itself, so that starting the one
// loads and sets up nothing of the other.
#include <cstdio>
#include <string>

#include "app/commands_module.hpp"
#include "app/interactive_module.hpp"
#include "platform/module_files.hpp"
#include "platform/printer_port.hpp"
#include "platform/program_module.hpp"

int main(int argc, char** argv) {
  tw::IgnoreBrokenPipeSignal();
  const bool command = argc > 1 && tw::IsCommandWord(argv[1]);
  // Both entries take the arguments and answer the exit status.
  const tw::Result<tw::RunInteractiveFunction> run =
      command
          ? tw::ModuleFunction<tw::RunCommandFunction>(tw::module_files::kCommands, tw::kRunCommand)
          : tw::ModuleFunction<tw::RunInteractiveFunction>(tw::module_files::kInteractive,
                                                           tw::kRunInteractive);
  if (!run) {
    std::fprintf(stderr, "tinweave: the %s cannot be loaded: %s\n",
                 command ? "commands" : "interactive program", run.failure().Message().c_str());
    return 1;
  }
  return (*run)(argc, argv);
}
