// decode: a captured byte stream, or a dump file, as the printer's commands, each named
// as it is read.
#include <CLI/CLI.hpp>

#include <memory>

#include "app/cli_commands.hpp"
#include "app/cli_common.hpp"
#include "platform/stream_files.hpp"
#include "printer/code_tables.hpp"
#include "printer/job_reader.hpp"

namespace tw::cli {

Run SetUpDecode(CLI::App& command) {
  // The options live in shared memory because the parser fills their fields after SetUpDecode
  // returns, before the closure runs.
  auto options = std::make_shared<DecodeOptions>();
  command.add_option("FILE", options->file, "The capture, - for standard input")->type_name("");
  AddPrinterModelOptions(command, options->emulation, options->pins, "epson, ibm or custom");
  return [options] { return Decode(*options); };
}

void AddPrinterModelOptions(CLI::App& command, std::string& emulation, int& pins,
                            const std::string& emulation_help) {
  // The word is accepted in any case; EmulationNamed lowers it later.
  command.add_option("--emulation", emulation, emulation_help)
      ->check(CLI::IsMember({"epson", "ibm", "custom"}, CLI::ignore_case))
      ->type_name("EMULATION");
  // pins keeps 0 when --pins is not given, since the check applies only to a given value.
  command.add_option("--pins", pins, "9 or 24: the printer's head (default: EPSON 24, IBM 9)")
      ->check(CLI::IsMember({9, 24}))
      ->type_name("PINS");
}

int Decode(const DecodeOptions& options) {
  ProgramState state;
  const Emulation emulation = EmulationNamed(options.emulation);
  // Only CUSTOM reads the configuration; for EPSON and IBM, state.config stays as ProgramState was
  // constructed.
  if (emulation == Emulation::kCustom) {
    SettingsFiles files(state);
    if (const ExitStatus status = LoadCustomCodes(files); status != kSuccess) return status;
  }
  auto input = InputStream::Open(options.file);
  if (!input) {
    Say(input.failure().Message());
    return kFilesFailed;
  }
  const CodeTable* table = TableOf(emulation, state.config);
  EscapeParser parser(*table, ModelOf(CommandSetOf(emulation, *table), options.pins));
  // Each piece's lines go out before the next piece is read: a stream that never ends is
  // named as it comes.
  std::string lines;
  // describe appends to lines, which the loop writes and clears after each piece.
  const auto describe = [&](const EscapeItem& item) {
    lines += DescribeItem(item, parser.model(), emulation, state.config);
    lines += '\n';
  };
  JobReader reader(std::move(*input), JobForm::kCapture);
  std::string piece;
  for (;;) {
    auto more = reader.Next(piece);
    if (!more) {
      // A read failure still lets the parser finish and writes what was named before saying why;
      // the answer is kPortFailed if that write fails, else kFilesFailed.
      parser.Finish(describe);
      if (!WriteOut(lines)) return kPortFailed;
      Say(more.failure().Message());
      return kFilesFailed;
    }
    // A false value means the input has ended.
    if (!*more) break;
    parser.Push(piece, describe);
    if (!WriteOut(lines)) return kPortFailed;
    lines.clear();
  }
  parser.Finish(describe);
  return WriteOut(lines) ? kSuccess : kPortFailed;
}

}  // namespace tw::cli
