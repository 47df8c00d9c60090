/*
 * Shared helpers for the commands: one-line messages on standard error, checked writes to standard
 * output, loading the configuration and the setup a command works on, JSON quoting, and the text
 * forms of escape sequences. For an empty setup name, LoadSetup reads the default setup's name
 * from state.config, so LoadConfig runs before it. DescribeStream runs a whole stream through an
 * EscapeParser and joins one DescribeItem line per item. DescribeItem in turn joins Mnemonic,
 * HexBytes and the printer code's own Describe.
 */
#include <cerrno>
#include <cstring>

#include "app/cli_common.hpp"
#include "files/setup_list.hpp"
#include "platform/ascii.hpp"
#include "platform/cp437.hpp"
#include "printer/code_tables.hpp"
#include "printer/command_meaning.hpp"
#include "printer/display_names.hpp"

namespace tw::cli {
namespace {

// Names of the control bytes 0 to 31, indexed by the byte; Mnemonic uses them only outside an
// escape sequence.
constexpr const char* kControlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                           "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                           "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                           "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

}  // namespace

std::string JsonString(const std::string& cp437) {
  std::string out = "\"";
  // The UTF-8 text is escaped byte by byte: only quote, backslash and bytes below 0x20 need it,
  // and every byte of a multibyte UTF-8 character is 0x80 or above, so it passes through
  // unchanged.
  for (const char c : Cp437TextToUtf8(cp437)) {
    const auto b = static_cast<std::uint8_t>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonBytes(std::string_view bytes) {
  std::string out = "[";
  for (const char c : bytes) {
    // Until the first number, out holds only "[", so the separator goes before every number but
    // the first: "ab" gives [97, 98].
    if (out.size() > 1) out += ", ";
    out += std::to_string(static_cast<std::uint8_t>(c));
  }
  return out + "]";
}

void Say(const std::string& text) {
  std::fprintf(stderr, "tinweave: %s\n", text.c_str());
}

bool WriteOut(std::string_view text) {
  // The flush runs even for empty text, so output buffered by earlier writes is checked too.
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
    Say(std::string("standard output: ") + std::strerror(errno));
    return false;
  }
  if (std::fflush(stdout) != 0) {
    Say(std::string("standard output: ") + std::strerror(errno));
    return false;
  }
  return true;
}

ExitStatus LoadConfig(SettingsFiles& files, bool create) {
  if (create) {
    const Result<FirstRun> first = files.CreateMissingConfig();
    if (!first) {
      Say(first.failure().what + ": the configuration cannot be created: " + first.failure().why);
      return kFilesFailed;
    }
    if (*first == FirstRun::kCreated)
      Say("created " + files.ConfigPath() + " from the built-in configuration");
  } else if (!files.FileExists(files.state().config_directory, kConfigFileName)) {
    // The built-in record stands in, and the function returns before ReadConfig and
    // TakeCustomDisplayName.
    files.state().config = BuiltinConfig();
    return kSuccess;
  }
  if (const Result<void> read = files.ReadConfig(); !read) {
    Say(read.failure().Message());
    return kFilesFailed;
  }
  files.state().TakeCustomDisplayName();
  return kSuccess;
}

int Fail(const Failure& failure, ExitStatus status) {
  Say(failure.Message());
  return status;
}

Result<std::string> LoadSetup(SettingsFiles& files, const std::string& setup) {
  ProgramState& state = files.state();
  if (!setup.empty()) {
    Result<SetupRecord> record = files.FindSetup(setup);
    if (!record) return record.failure();
    state.setup = *record;
    // A path goes by the name of its file, as the chooser would show it.
    if (setup.find('/') == std::string::npos && !setup.ends_with(kSetupExtension)) return setup;
    // With no '/', rfind answers npos and npos + 1 wraps to 0, so the whole name is the stem; such
    // a name reaches here only when it ends with kSetupExtension.
    std::string stem = setup.substr(setup.rfind('/') + 1);
    // The last three characters are compared ignoring case; a stem shorter than three is compared
    // whole.
    if (EqualNoCase(std::string_view(stem).substr(stem.size() >= 3 ? stem.size() - 3 : 0),
                    kSetupExtension))
      stem.resize(stem.size() - kSetupExtension.size());
    return stem;
  }
  const std::string name = FieldText(state.config.default_setup);
  // An empty default name selects the built-in setup without looking at the directory.
  if (name.empty()) {
    state.setup = BuiltinSetup();
    return std::string(kBuiltinSetupName);
  }
  // The reason says where the name came from: a user who gave no setup did not name it.
  const std::string named_in = " (the default setup named in " + files.ConfigPath() + ")";
  // A default name that DefaultSetupName rejects fails before any file is looked up.
  if (!DefaultSetupName(name))
    return Failure{"setup \"" + Cp437TextToUtf8(name) + "\"", "not a setup name" + named_in};
  Result<SetupRecord> record = files.FindSetup(name);
  // The lookup's failure keeps its subject and gains named_in, so the message says the name came
  // from the configuration.
  if (!record) return Failure{record.failure().what, record.failure().why + named_in};
  state.setup = *record;
  return name;
}

bool KnownEmulation(const ProgramState& state) {
  // TableOf answers null for an emulation number with no table; the message gives that raw number.
  if (TableOf(EmulationOf(state.setup), state.config) == nullptr) {
    Say("the setup names emulation " + std::to_string(state.setup.emulation) +
        ", which does not exist");
    return false;
  }
  return true;
}

std::string Mnemonic(std::string_view bytes) {
  // ESC (or FS), the command letter (after ESC ( and ESC [ the second letter too), then
  // its parameters as numbers: "ESC x 1", "ESC C 0 11", "ESC ( U 1 0 10".
  std::string text;
  std::size_t after_esc = 0;  // position within the current escape sequence
  bool family = false;
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    if (!text.empty()) text += ' ';
    // ESC always starts a new sequence, even inside one; FS starts one only outside a sequence, so
    // an FS byte as a parameter stays a number.
    if (b == 27 || (b == 28 && after_esc == 0)) {
      text += b == 27 ? "ESC" : "FS";
      after_esc = 1;
      family = false;
      continue;
    }
    // The command letter is the first byte after ESC, or also the second after ESC ( or ESC [;
    // other bytes in a sequence are numbers.
    const bool letter = after_esc == 1 || (after_esc == 2 && family);
    if (letter && b > 32 && b < 127)
      text += c;
    else if (after_esc == 0 && b < 32)
      text += kControlNames[b];
    else if (after_esc == 0 && b == 127)
      text += "DEL";
    else
      text += std::to_string(b);
    // For ESC ( U 1 0 10, '(' sets family, so U at after_esc 2 is a letter and 1, 0, 10 are
    // numbers. after_esc never returns to 0, so once an ESC has been seen, later control bytes
    // show as numbers, not names.
    if (after_esc == 1) family = b == '(' || b == '[';
    if (after_esc > 0) ++after_esc;
  }
  return text;
}

std::string HexBytes(std::string_view bytes) {
  std::string text;
  char hex[4];
  for (const char c : bytes) {
    // Two digits and the null fill hex: bytes 27 and 64 give "1B 40".
    std::snprintf(hex, sizeof hex, "%02X", static_cast<std::uint8_t>(c));
    if (!text.empty()) text += ' ';
    text += hex;
  }
  return text;
}

std::string DescribeItem(const EscapeItem& item, const PrinterModel& model, Emulation emulation,
                         const ConfigRecord& config) {
  // Text is code page 437 to the printer; shown as the characters it prints.
  if (item.kind == ItemKind::kText) return "\"" + Cp437TextToUtf8(item.bytes) + "\"";
  // Any item other than text gets three fields separated by two blanks.
  return Mnemonic(item.bytes) + "  " + HexBytes(item.bytes) + "  " +
         Describe(item, model, emulation, config);
}

std::string SetupLineSpacing(const ProgramState& state) {
  const CodeTable* table = TableOf(EmulationOf(state.setup), state.config);
  // A setup whose emulation has no table is worded on the EPSON table rather than failing.
  if (table == nullptr) table = &kEpsonTable;
  return LineSpacingWords(state.setup.feed_amount,
                          ModelOf(CommandSetOf(EmulationOf(state.setup), *table)));
}

std::string DescribeStream(std::string_view bytes, Emulation emulation,
                           const ConfigRecord& config) {
  const CodeTable* table = TableOf(emulation, config);
  if (table == nullptr) table = &kEpsonTable;
  // The model comes from the emulation alone, so the stream is read on that emulation's own
  // printer.
  EscapeParser parser(*table, ModelOf(CommandSetOf(emulation, *table)));
  std::string text;
  for (const EscapeItem& item : parser.Parse(bytes))
    text += DescribeItem(item, parser.model(), emulation, config) + "\n";
  return text;
}

Emulation EmulationNamed(const std::string& name) {
  const std::string chosen = LowerCase(name);
  if (chosen == "ibm") return Emulation::kIbm;
  if (chosen == "custom") return Emulation::kCustom;
  // Any word other than ibm or custom gives EPSON.
  return Emulation::kEpson;
}

ExitStatus LoadCustomCodes(SettingsFiles& files) {
  // Unlike LoadConfig without create, a missing file is an error here: the CUSTOM codes come only
  // from that file.
  if (!files.FileExists(files.state().config_directory, kConfigFileName)) {
    Say(files.ConfigPath() + ": no configuration file, so no CUSTOM printer");
    return kFilesFailed;
  }
  return LoadConfig(files, false);
}

}  // namespace tw::cli
