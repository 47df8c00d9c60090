// send and show: the bytes of "Initialize Printer and Exit", sent through the printer's
// own code, or shown with their meaning.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <memory>

#include "app/cli_commands.hpp"
#include "app/cli_common.hpp"
#include "app/cli_ports.hpp"
#include "platform/ascii.hpp"
#include "platform/cp437.hpp"
#include "printer/display_names.hpp"
#include "printer/printer.hpp"
#include "printer/program_state.hpp"

namespace tw::cli {
namespace {

constexpr int kByteTimeoutMs = 4000;

// Records the bytes written, for show.
class RecordingPort final : public PrinterPort {
 public:
  explicit RecordingPort(std::string& bytes) : bytes_(bytes) {}
  std::uint8_t Write(std::uint8_t byte) override {
    bytes_.push_back(static_cast<char>(byte));
    return kStatusReady;
  }
  std::uint8_t Reset() override { return kStatusReady; }
  std::uint8_t Status() override { return kStatusReady; }
  bool ResetsPrinter() const override { return false; }

 private:
  std::string& bytes_;
};

// Sends the setup (and the bell) as one job; false when the port failed.
bool SendThrough(Printer& printer, bool bell, const std::string& title) {
  PrintJob job(printer, title);
  const bool sent = bell ? printer.InitializeAndExit() : printer.SendSetup(true);
  return !PortInError(job.End()) && sent;
}

std::string JobTitle(const std::string& name) {
  return name.starts_with("(") ? "Tinweave: setup" : "Tinweave: setup " + name;
}

// What send would write for the state's setup, with no port behind it.
std::string SetupBytes(ProgramState& state) {
  std::string bytes;
  CommandPorts ports(std::make_unique<RecordingPort>(bytes), "show");
  CommandClock clock(ports);
  Printer printer(state, ports, clock);
  (void)SendThrough(printer, true, "show");  // a recording never fails
  return bytes;
}

std::string Shown(std::string_view cp437) {
  return Cp437TextToUtf8(std::string(cp437));
}

}  // namespace

int PortNumber(const std::string& text) {
  const std::string upper = UpperCase(text);
  if (upper == "LPT1") return 0;
  if (upper == "LPT2") return 1;
  if (upper == "LPT3") return 2;
  return -1;
}

std::string JsonString(const std::string& cp437) {
  std::string out = "\"";
  for (const char c : Shown(cp437)) {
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

int Send(const SendOptions& options) {
  ProgramState state;
  SettingsFiles files(state);
  if (const Status status = LoadConfig(files, true); status != kSuccess) return status;
  const auto name = LoadSetup(files, options.setup);
  if (!name) return kFilesFailed;
  if (!KnownEmulation(state)) return kFilesFailed;

  std::string binding;
  std::string value;  // the binding as TINWEAVE_LPTn would hold it
  std::FILE* output = nullptr;
  std::unique_ptr<PrinterPort> port;
  if (!options.output.empty()) {
    binding = options.output == "-" ? "standard output" : options.output;
    output = options.output == "-" ? stdout : std::fopen(options.output.c_str(), "wb");
    if (output == nullptr) {
      Say(options.output + ": " + std::strerror(errno));
      return kPortFailed;
    }
    port = MakeStreamPort(output, binding);
  } else {
    const int number = PortNumber(options.port);
    if (number >= 0) state.setup.port = static_cast<std::int16_t>(number);
    const bool named = number < 0 && !options.port.empty();
    const int lpt = state.setup.port >= 0 && state.setup.port <= 2 ? state.setup.port : 0;
    value = named ? options.port : PortBinding(lpt);
    binding = named ? value : "LPT" + std::to_string(lpt + 1) + " = " + value;
    port = OpenBinding(value, kByteTimeoutMs, &state.setup.emulation, &state.config);
  }
  CommandPorts ports(std::move(port), binding);
  CommandClock clock(ports);
  Printer printer(state, ports, clock);
  state.dump_mode = options.dump;
  if (options.dump && !printer.OpenDump(state.config_directory))
    Say(DumpFilePath(state.config_directory) + ": the dump file cannot be created");

  bool sent = SendThrough(printer, !options.no_bell, JobTitle(*name));
  printer.CloseDump();
  if (output != nullptr && output != stdout && std::fclose(output) != 0 && sent) {
    Say(options.output + ": " + std::strerror(errno));
    return kPortFailed;
  }
  if (!sent || ports.WriteFailed()) {
    const std::string reason = ports.Reason(0);
    Say(binding + ": " + (reason.empty() ? "the printer is not ready" : reason));
    return kPortFailed;
  }
  return kSuccess;
}

Run SetUpSend(CLI::App& command) {
  auto options = std::make_shared<SendOptions>();
  command.add_option("SETUP", options->setup, "A setup name or a path to a .tw file");
  command.add_option("--port", options->port, "LPT1, LPT2, LPT3 or a binding (file:PATH, ...)");
  command.add_option("-o,--output", options->output,
                     "Write the bytes to FILE (- for standard output), no initialisation");
  command.add_flag("--dump", options->dump, "Also write the dump file, as -D does");
  command.add_flag("--no-bell", options->no_bell, "Do not ring the printer's bell at the end");
  return [options] { return Send(*options); };
}

Run SetUpShow(CLI::App& command) {
  auto setup = std::make_shared<std::string>();
  auto json = std::make_shared<bool>(false);
  command.add_option("SETUP", *setup, "A setup name or a path to a .tw file");
  command.add_flag("--json", *json, "As JSON");
  return [setup, json] { return Show(*setup, *json); };
}

int Show(const std::string& setup, bool json) {
  ProgramState state;
  SettingsFiles files(state);
  if (const Status status = LoadConfig(files, false); status != kSuccess) return status;
  const auto name = LoadSetup(files, setup);
  if (!name) return kFilesFailed;
  if (!KnownEmulation(state)) return kFilesFailed;
  const SetupRecord& s = state.setup;
  const std::string bytes = SetupBytes(state);
  const std::string charset = CharsetName(s.emulation, s.char_set, state.config);
  const std::string effects[][2] = {
      {"Subscript", std::string(SwitchName(s.subscript))},
      {"Superscript", std::string(SwitchName(s.superscript))},
      {"Emphasized", std::string(SwitchName(s.emphasized))},
      {"Double Strike", std::string(SwitchName(s.double_strike))},
      {"Double Height", std::string(SwitchName(s.double_height))},
      {"Double Width", std::string(SwitchName(s.double_width))},
  };
  const std::string fields[][2] = {
      {"Setup", *name},
      {"Print Mode", std::string(ModeName(s.mode))},
      {"Font", std::string(FontName(s.font))},
      {"Printer Emulation", std::string(EmulationName(s.emulation, state.CustomDisplayName()))},
      {"Character Set", charset},
      {"Printer Port", std::string(PortName(s.port))},
      {"Description", FieldText(s.description)},
      {"Page Length", s.page_inches != DEFAULT_SETUP.page_inches
                          ? std::to_string(s.page_inches) + " inches"
                          : std::to_string(s.page_lines) + " lines"},
      {"Line Spacing", SetupLineSpacing(state)},
      {"Perforation Skip", std::to_string(s.skip_perforation) + " lines"},
  };
  // JSON keys for scripts: "print_mode", "double_width".
  const auto key_of = [](const std::string& key) {
    std::string name = LowerCase(key);
    for (char& c : name)
      if (c == ' ') c = '_';
    return JsonString(name);
  };
  std::string text;
  if (json) {
    text = "{";
    for (const auto& [key, value] : fields) text += key_of(key) + ": " + JsonString(value) + ", ";
    for (const auto& [key, value] : effects) text += key_of(key) + ": " + JsonString(value) + ", ";
    text += "\"bytes\": " + JsonString(HexBytes(bytes)) + "}\n";
  } else {
    for (const auto& [key, value] : fields) text += key + " : " + Shown(value) + "\n";
    for (const auto& [key, value] : effects) text.append(key).append(" : ").append(value) += '\n';
    text += "\nBytes send writes:\n" + DescribeStream(bytes, s.emulation, state.config);
  }
  return WriteOut(text) ? kSuccess : kPortFailed;
}

}  // namespace tw::cli
