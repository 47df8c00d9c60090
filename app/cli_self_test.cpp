// self-test: the self-test page through the same printer code as the Configure menu's item.
#include <CLI/CLI.hpp>

#include <memory>

#include "app/cli_commands.hpp"
#include "printer/self_test.hpp"

namespace tw::cli {

Run SetUpSelfTest(CLI::App& command) {
  auto options = std::make_shared<PrintOptions>();
  command.add_option("SETUP", options->setup, "The setup whose emulation and port to use")
      ->type_name("");
  CLI::Option* output = command
                            .add_option("-o,--output", options->output,
                                        "Write the page's bytes to FILE (- for standard output)")
                            ->type_name("FILE");
  AddPortOptions(command, options->port, output);
  return [options] {
    // The pauses between the lines are the clock's: a device gets them, a file, a queue and
    // standard output do not.
    return Print(*options, {[](Printer& printer, const std::string&) { return SelfTest(printer); },
                            [](const std::string&) { return std::string("the self test"); }});
  };
}

}  // namespace tw::cli
