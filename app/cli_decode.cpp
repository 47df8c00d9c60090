// decode: a captured byte stream, or a dump file, as the printer's commands.
#include "app/cli_commands.hpp"
#include "app/cli_common.hpp"
#include "printer/code_tables.hpp"

namespace tw::cli {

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
