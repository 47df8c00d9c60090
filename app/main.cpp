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
  void* module = tw::OpenProgramModule(tw::kInteractiveModule, error);
  auto run =
      reinterpret_cast<tw::RunInteractiveFunction>(tw::ModuleSymbol(module, tw::kRunInteractive));
  if (run == nullptr) {
    std::fprintf(stderr, "tinweave: the interactive program cannot be loaded: %s\n",
                 error.empty() ? "its entry is missing" : error.c_str());
    return 1;
  }
  return run(argc, argv);
}
