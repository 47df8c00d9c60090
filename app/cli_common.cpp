#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/cli_common.hpp"
#include "files/setup_list.hpp"
#include "platform/ascii.hpp"
#include "platform/cp437.hpp"
#include "printer/code_tables.hpp"
#include "printer/display_names.hpp"

namespace tw::cli {
namespace {

constexpr const char* kControlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                           "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                           "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                           "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// What the control bytes do on both command sets; the rest are only named.
std::string_view ControlMeaning(std::uint8_t byte) {
  switch (byte) {
    case 7:
      return "bell";
    case 8:
      return "backspace";
    case 9:
      return "horizontal tab";
    case 10:
      return "line feed";
    case 11:
      return "vertical tab";
    case 12:
      return "form feed";
    case 13:
      return "carriage return";
    case 14:
      return "double width for the line";
    case 15:
      return "condensed";
    case 18:
      return "condensed off";
    case 20:
      return "double width for the line off";
    case 24:
      return "cancel the line";
    case 127:
      return "delete";
    default:
      return "control byte";
  }
}

}  // namespace

std::string JsonString(const std::string& cp437) {
  std::string out = "\"";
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
    if (out.size() > 1) out += ", ";
    out += std::to_string(static_cast<std::uint8_t>(c));
  }
  return out + "]";
}

void Say(const std::string& text) {
  std::fprintf(stderr, "tinweave: %s\n", text.c_str());
}

bool WriteOut(std::string_view text) {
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

Status LoadConfig(SettingsFiles& files, bool create) {
  if (create) {
    const Result<FirstRun> first = files.CreateMissingConfig();
    if (!first) {
      Say(first.failure().what + ": the configuration cannot be created: " + first.failure().why);
      return kFilesFailed;
    }
    if (*first == FirstRun::kCreated)
      Say("created " + files.ConfigPath() + " from the built-in configuration");
  } else if (!files.FileExists(files.state().config_directory, kConfigFileName)) {
    files.state().config = BuiltinConfig();
    return kSuccess;
  }
  if (const Result<void> read = files.ReadConfig(); !read) {
    Say(read.failure().what + ": damaged configuration file (short, or no end mark)");
    return kFilesFailed;
  }
  files.state().TakeCustomDisplayName();
  return kSuccess;
}

int Fail(const Failure& failure, Status status) {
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
    std::string stem = setup.substr(setup.rfind('/') + 1);
    if (EqualNoCase(std::string_view(stem).substr(stem.size() >= 3 ? stem.size() - 3 : 0),
                    kSetupExtension))
      stem.resize(stem.size() - kSetupExtension.size());
    return stem;
  }
  const std::string name = FieldText(state.config.default_setup);
  if (name.empty()) {
    state.setup = BuiltinSetup();
    return std::string(kBuiltinSetupName);
  }
  // The reason says where the name came from: a user who gave no setup did not name it.
  const std::string named_in = " (the default setup named in " + files.ConfigPath() + ")";
  if (!DefaultSetupName(name))
    return Failure{"setup \"" + Cp437TextToUtf8(name) + "\"", "not a setup name" + named_in};
  Result<SetupRecord> record = files.FindSetup(name);
  if (!record) return Failure{record.failure().what, record.failure().why + named_in};
  state.setup = *record;
  return name;
}

bool KnownEmulation(const ProgramState& state) {
  if (TableOf(state.setup.emulation, state.config) == nullptr) {
    Say("the setup names emulation " + std::to_string(state.setup.emulation) +
        ", which does not exist");
    return false;
  }
  return true;
}

std::string Mnemonic(std::string_view bytes) {
  // ESC, the command letter, then its parameters as numbers: "ESC x 1", "ESC C 0 11".
  std::string text;
  std::size_t after_esc = 0;  // position within the current escape sequence
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    if (!text.empty()) text += ' ';
    if (b == 27) {
      text += "ESC";
      after_esc = 1;
      continue;
    }
    if (after_esc == 1 && b > 32 && b < 127)
      text += c;
    else if (after_esc == 0 && b < 32)
      text += kControlNames[b];
    else if (after_esc == 0 && b == 127)
      text += "DEL";
    else
      text += std::to_string(b);
    if (after_esc > 0) ++after_esc;
  }
  return text;
}

std::string HexBytes(std::string_view bytes) {
  std::string text;
  char hex[4];
  for (const char c : bytes) {
    std::snprintf(hex, sizeof hex, "%02X", static_cast<std::uint8_t>(c));
    if (!text.empty()) text += ' ';
    text += hex;
  }
  return text;
}

std::string Meaning(const EscapeItem& item, std::int16_t emulation, const ConfigRecord& config) {
  switch (item.kind) {
    case ItemKind::kText:
      return "text";
    case ItemKind::kControl:
      return std::string(ControlMeaning(static_cast<std::uint8_t>(item.bytes[0])));
    case ItemKind::kUnknown:
      return "escape sequence not in the code table";
    case ItemKind::kCommand:
      break;
  }
  switch (item.fixed) {
    case FixedCode::kIbmSpacingOn:
      return "line spacing set by ESC A takes effect";
    case FixedCode::kScriptOff:
      return "subscript and superscript off";
    case FixedCode::kDoubleStrikeOff:
      return "double strike off";
    case FixedCode::kEmphasizedOff:
      return "emphasized off";
    case FixedCode::kDoubleWidthOff:
      return "double width off";
    case FixedCode::kNone:
      break;
  }
  const int p = item.parameter.value_or(0);
  switch (item.entry) {
    case FONT_SELECT: {
      // The font number goes out as 0 for the default font and 6 for the last one.
      const int font = p == 6 ? 5 : p;
      const std::string_view name = FontName(static_cast<std::int16_t>(font));
      return name.empty() ? "font " + std::to_string(p) : std::string(name);
    }
    case CHARSET_1:
      return CharsetName(emulation, 1, config);
    case CHARSET_2:
      return CharsetName(emulation, 0, config);
    case SUBSCRIPT_ON:
      return "subscript on";
    case SUPERSCRIPT_ON:
      return "superscript on";
    case EMPHASIZED_ON:
      return "emphasized on";
    case DOUBLE_STRIKE_ON:
      return "double strike on";
    case DOUBLE_HEIGHT_ON:
      return "double height on";
    case DOUBLE_WIDTH_ON:
      return "double width on";
    case SKIP_PERFORATION:
      return "skip " + std::to_string(p) + " lines over the perforation";
    case PAGE_LINES:
      return "page length " + std::to_string(p) + " lines";
    case PAGE_INCHES:
      return "page length " + std::to_string(p) + " inches";
    case LINE_SPACING:
      return "line spacing " + std::to_string(p) + "/72 inch";
    default:
      return std::string(ModeName(static_cast<std::int16_t>(item.entry)));
  }
}

std::string DescribeStream(std::string_view bytes, std::int16_t emulation,
                           const ConfigRecord& config) {
  const CodeTable* table = TableOf(emulation, config);
  if (table == nullptr) table = &EPSON_TABLE;
  const EscapeParser parser(*table, CommandSetOf(emulation, *table));
  std::string text;
  for (const EscapeItem& item : parser.Parse(bytes)) {
    std::string line;
    if (item.kind == ItemKind::kText) {
      // Text is code page 437 to the printer; shown as the characters it prints.
      line = "\"" + Cp437TextToUtf8(item.bytes) + "\"";
    } else {
      line = Mnemonic(item.bytes) + "  " + HexBytes(item.bytes) + "  " +
             Meaning(item, emulation, config);
    }
    text += line + "\n";
  }
  return text;
}

// A dump file holds decimal bytes separated by blanks, in CRLF lines: nothing else.
// Its bytes, or nothing when the text is not one.
std::optional<std::string> DumpBytes(std::string_view text) {
  std::string bytes;
  int value = -1;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 255) return std::nullopt;
      continue;
    }
    if (c != ' ' && c != '\r' && c != '\n') return std::nullopt;
    if (value >= 0) bytes.push_back(static_cast<char>(value));
    value = -1;
  }
  if (value >= 0) bytes.push_back(static_cast<char>(value));
  if (bytes.empty() || text.find("\r\n") == std::string_view::npos) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadInput(const std::string& file) {
  if (file == "-") {
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
      Say("standard input: cannot be read");
      return std::nullopt;
    }
    return text;
  }
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) {
    Say(file + ": is a directory");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Say(file + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Say(file + ": " + std::strerror(errno));
    return std::nullopt;
  }
  return text;
}

std::int16_t EmulationNamed(const std::string& name) {
  const std::string chosen = LowerCase(name);
  if (chosen == "ibm") return IBM;
  if (chosen == "custom") return CUSTOM;
  return EPSON;
}

Status LoadCustomCodes(SettingsFiles& files) {
  if (!files.FileExists(files.state().config_directory, kConfigFileName)) {
    Say(files.ConfigPath() + ": no configuration file, so no CUSTOM printer");
    return kFilesFailed;
  }
  return LoadConfig(files, false);
}

}  // namespace tw::cli
