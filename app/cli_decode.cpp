// decode: a captured byte stream, or a dump file, as the printer's commands.
#include <CLI/CLI.hpp>

#include <memory>

#include "app/cli_commands.hpp"
#include "app/cli_common.hpp"
#include "printer/code_tables.hpp"

namespace tw::cli {

Run SetUpDecode(CLI::App& command) {
  auto options = std::make_shared<DecodeOptions>();
  command.add_option("FILE", options->file, "The capture, - for standard input")->type_name("");
  command.add_option("--emulation", options->emulation, "epson, ibm or custom")
      ->check(CLI::IsMember({"epson", "ibm", "custom"}, CLI::ignore_case))
      ->type_name("EMULATION");
  return [options] { return Decode(*options); };
}

int Decode(const DecodeOptions& options) {
  ProgramState state;
  const std::int16_t emulation = EmulationNamed(options.emulation);
  if (emulation == CUSTOM) {
    SettingsFiles files(state);
    if (const Status status = LoadCustomCodes(files); status != kSuccess) return status;
  }
  const auto input = ReadInput(options.file);
  if (!input) return kFilesFailed;
  const auto dump = DumpBytes(*input);
  return WriteOut(DescribeStream(dump ? *dump : *input, emulation, state.config)) ? kSuccess
                                                                                  : kPortFailed;
}

}  // namespace tw::cli
