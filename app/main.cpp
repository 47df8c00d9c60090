// The first argument decides: a command word runs that command and never starts a
// display; anything else starts the interactive program, from its module.
#include <cstdio>
#include <string>

#include "app/cli.hpp"
#include "app/interactive_module.hpp"
#include "platform/printer_port.hpp"
#include "platform/program_module.hpp"

int main(int argc, char** argv) {
  tw::IgnoreBrokenPipeSignal();
  if (argc > 1 && tw::cli::IsCommandWord(argv[1])) return tw::cli::RunCommand(argc, argv);

  std::string error;
  auto run = tw::ModuleFunction<tw::RunInteractiveFunction>(tw::kInteractiveModule,
                                                            tw::kRunInteractive, error);
  if (run == nullptr) {
    std::fprintf(stderr, "tinweave: the interactive program cannot be loaded: %s\n", error.c_str());
    return 1;
  }
  return run(argc, argv);
}
