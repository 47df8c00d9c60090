// What the commands share: messages, checked output, the configuration and setup as a
// command finds them, and the names of the escape sequences.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli.hpp"
#include "files/settings_files.hpp"
#include "platform/result.hpp"
#include "printer/command_table.hpp"
#include "printer/escape_parser.hpp"
#include "printer/program_state.hpp"
#include "printer/records.hpp"

namespace tw::cli {

// "tinweave: <text>" on standard error, one line.
void Say(const std::string& text);

// Data for standard output, collected and written at once so that a failed write is
// seen; false (after saying why) when standard output took it only in part.
[[nodiscard]] bool WriteOut(std::string_view text);

// The configuration as a command reads it. With `create`, a missing tinweave.cfg is made
// from the built-in record first (as the interactive program does); without, a missing one
// counts as the built-in record. kSuccess, or kFilesFailed after saying why.
ExitStatus LoadConfig(SettingsFiles& files, bool create);

// Says what failed and why, in one line, and answers the exit status given.
int Fail(const Failure& failure, ExitStatus status);

// The setup a command works on: a setup name of the configuration directory (any case),
// a path to a .tw file, or, when empty, the default setup (the built-in one when there is
// none). Fills the setup of the files' state and answers the name it goes by: the name
// given, the stem of a path, the default setup's name, or kBuiltinSetupName.
constexpr const char* kBuiltinSetupName = "(built-in)";
Result<std::string> LoadSetup(SettingsFiles& files, const std::string& setup);

// A text as a JSON string, quotes included; code page 437 becomes UTF-8.
std::string JsonString(const std::string& cp437);
// Bytes as a JSON array of numbers: [27, 64].
std::string JsonBytes(std::string_view bytes);

// "epson", "ibm" or "custom" in any case (the parser has checked the word) as the emulation.
Emulation EmulationNamed(const std::string& name);
// The CUSTOM printer's codes are those of tinweave.cfg, which must be there: loads it.
// kSuccess, or kFilesFailed after saying why.
ExitStatus LoadCustomCodes(SettingsFiles& files);

// Whether the state's setup names an emulation the program has; false after saying why.
[[nodiscard]] bool KnownEmulation(const ProgramState& state);

// The bytes of an escape sequence as a reader would write them: "ESC x 1", "ESC ( U 1 0 10".
std::string Mnemonic(std::string_view bytes);
std::string HexBytes(std::string_view bytes);

// One item of a parsed stream as a line: text in quotes, any other item as its mnemonic,
// hex bytes and what it does on the model's printer. CUSTOM names its character sets from
// `config`.
std::string DescribeItem(const EscapeItem& item, const PrinterModel& model, Emulation emulation,
                         const ConfigRecord& config);

// The setup's line spacing in the unit of its emulation's own printer: "8/60 inch".
std::string SetupLineSpacing(const ProgramState& state);

// A whole stream so, on the emulation's own printer.
std::string DescribeStream(std::string_view bytes, Emulation emulation, const ConfigRecord& config);

}  // namespace tw::cli
