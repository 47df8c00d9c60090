// send and show: the bytes of "Initialize Printer and Exit", sent through the printer's
// own code, or shown with their meaning; and the way every printing command reaches its port.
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

// The wait allowed for each byte on a chosen port. It is passed only to OpenBinding; an -o stream
// and show's recording never use it.
constexpr int kByteTimeoutMs = 4000;

// Records the bytes written, for show.
class RecordingPort final : public PrinterPort {
 public:
  // Appends every byte to the caller's string, which must outlive the port. Every call answers
  // ready, so the printer code never sees a failure. ResetsPrinter is false, so a CommandClock
  // over it skips the waits after a reset.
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

// Sends the setup (and the bell) as one job, titled after the setup as the interactive
// program titles it; fails when the port failed. (Status here is the command's exit
// status: the printer's answer is spelled Result<void>.)
Result<void> SendSetupJob(Printer& printer, bool bell, const std::string& name) {
  // The built-in setup's job is titled "Tinweave: setup"; a setup named dm gets "Tinweave: setup
  // dm".
  const std::string title =
      name == kBuiltinSetupName ? "Tinweave: setup" : "Tinweave: setup " + name;
  // With the bell, InitializeAndExit makes the whole job. Without it, SendJob wraps
  // SendSetup(true) under the same title.
  if (bell) return printer.InitializeAndExit(title);
  return printer.SendJob(title, true, [&printer] { return printer.SendSetup(true); });
}

// What send would write for the state's setup, with no port behind it.
std::string SetupBytes(ProgramState& state) {
  // Declared before the ports, so the string outlives the RecordingPort that writes into it.
  std::string bytes;
  CommandPorts ports(std::make_unique<RecordingPort>(bytes), "show");
  // The recording resets no printer, so this clock skips every reset wait and show returns at
  // once.
  CommandClock clock(ports);
  Printer printer(state, ports, clock);
  // The bell is always on here, so show lists what send writes without --no-bell.
  IgnoreResult(SendSetupJob(printer, true, "show"), "a recording never fails");
  return bytes;
}

std::string Shown(std::string_view cp437) {
  // Setup names and descriptions are CP437 text and are converted to UTF-8 before they are
  // printed.
  return Cp437TextToUtf8(std::string(cp437));
}

// The port of a printing command: -o's file or standard output, or the chosen port.
struct OpenedPort {
  std::unique_ptr<PrinterPort> port;
  std::string name;
  // Null for a chosen port. For "-" it is stdout, which Print never closes.
  std::FILE* output = nullptr;  // -o's stream, closed by the command
};

Result<OpenedPort> OpenPort(const PrintOptions& options, ProgramState& state) {
  if (!options.output.empty()) {
    // "-" selects standard output. Any other path is opened in binary mode with "wb", which
    // empties an existing file. A failed open reports the path with the system's reason.
    const bool out = options.output == "-";
    std::FILE* stream = out ? stdout : std::fopen(options.output.c_str(), "wb");
    if (stream == nullptr) return Failure{options.output, std::strerror(errno)};
    const std::string name = out ? "standard output" : options.output;
    return OpenedPort{MakeStreamPort(stream, name), name, stream};
  }
  Result<ChosenPort> chosen = ChoosePort(options.port, state.setup.port);
  if (!chosen) return chosen.failure();
  // The chosen number replaces the setup's own port, so the printer code addresses the port that
  // was actually chosen.
  state.setup.port = static_cast<std::int16_t>(chosen->number);
  // The emulation and config pointers point into state, which outlives the port in Print, as a
  // preview binding requires.
  return OpenedPort{
      OpenBinding(chosen->binding, kByteTimeoutMs, &state.setup.emulation, &state.config),
      chosen->name};
}

}  // namespace

int Print(const PrintOptions& options, const PrintAction& action) {
  ProgramState state;
  SettingsFiles files(state);
  if (const ExitStatus status = LoadConfig(files, true); status != kSuccess) return status;
  const Result<std::string> name = LoadSetup(files, options.setup);
  if (!name) return Fail(name.failure(), kFilesFailed);
  if (!KnownEmulation(state)) return kFilesFailed;

  Result<OpenedPort> opened = OpenPort(options, state);
  if (!opened) return Fail(opened.failure(), kPortFailed);
  // The stream is kept before the port is moved out. The name is copied into CommandPorts, so
  // opened->name is still valid for the failure message further down.
  std::FILE* output = opened->output;
  CommandPorts ports(std::move(opened->port), opened->name);
  CommandClock clock(ports);
  Printer printer(state, ports, clock);
  state.dump_mode = options.dump;
  // A dump file that cannot be created is only reported; the job still runs without it.
  if (options.dump && !printer.OpenDump(state.config_directory))
    Say(DumpFilePath(state.config_directory) + ": the dump file cannot be created");

  const bool sent = action.run(printer, *name).ok();
  printer.CloseDump();
  // Every file is closed here, whatever the job's outcome. A failed close becomes the error only
  // when the job itself succeeded; otherwise the port's reason below is reported instead.
  if (output != nullptr && output != stdout && std::fclose(output) != 0 && sent)
    return Fail({options.output, std::strerror(errno)}, kPortFailed);
  // WriteFailed also catches a byte that timed out or failed while the action still reported
  // success. An empty reason is reported as "the printer is not ready".
  if (!sent || ports.WriteFailed()) {
    const std::string reason = ports.Reason(0);
    return Fail({opened->name, reason.empty() ? "the printer is not ready" : reason}, kPortFailed);
  }
  // A queue's job goes by its name, which lp would have told.
  if (const std::string job = ports.LastJob(); !job.empty())
    Say(action.what(*name) + " sent to " + job.substr(0, job.rfind('-')) + " as job " + job);
  return kSuccess;
}

Run SetUpSend(CLI::App& command) {
  // The options live in a shared_ptr because CLI11 writes into them during parsing, and the
  // returned run reads them afterwards.
  auto options = std::make_shared<SendOptions>();
  command.add_option("SETUP", options->setup, "A setup name or a path to a .tw file")
      ->type_name("");
  CLI::Option* output =
      command
          .add_option("-o,--output", options->output,
                      "Write the bytes to FILE (- for standard output), no initialisation")
          ->type_name("FILE");
  // Passing -o makes --port and -P exclude it.
  AddPortOptions(command, options->port, output);
  command.add_flag("--dump", options->dump, "Also write the dump file, as -D does");
  command.add_flag("--no-bell", options->no_bell, "Do not ring the printer's bell at the end");
  return [options] { return Send(*options); };
}

int Send(const SendOptions& options) {
  const bool bell = !options.no_bell;
  return Print(options, {[bell](Printer& printer, const std::string& name) {
                           return SendSetupJob(printer, bell, name);
                         },
                         [](const std::string& name) {
                           // This is the wording for the "sent to" message: the built-in setup by
                           // description, any other setup by its name.
                           return name == kBuiltinSetupName ? std::string("the built-in setup")
                                                            : name;
                         }});
}

Run SetUpShow(CLI::App& command) {
  auto setup = std::make_shared<std::string>();
  // These are shared for the same reason as send's options: the parser writes the values, and the
  // returned run reads them.
  auto json = std::make_shared<bool>(false);
  command.add_option("SETUP", *setup, "A setup name or a path to a .tw file")->type_name("");
  command.add_flag("--json", *json, "As JSON");
  return [setup, json] { return Show(*setup, *json); };
}

namespace {

// The name is for the text output, the key for the JSON output, and on holds the stored switch
// value.
struct Effect {
  const char* name;
  const char* key;
  std::uint8_t on;
};

std::vector<Effect> EffectsOf(const SetupRecord& s) {
  // Both outputs list the six effects in this order.
  return {
      {"Subscript", "subscript", s.subscript},
      {"Superscript", "superscript", s.superscript},
      {"Emphasized", "emphasized", s.emphasized},
      {"Double Strike", "double_strike", s.double_strike},
      {"Double Height", "double_height", s.double_height},
      {"Double Width", "double_width", s.double_width},
  };
}

// Scripts read values of their own types: names as strings, amounts as numbers, switches
// as booleans, the bytes as numbers.
std::string SetupJson(const std::string& name, const ProgramState& state,
                      const std::string& bytes) {
  const SetupRecord& s = state.setup;
  // Names are quoted with JsonString and amounts are written as bare numbers, so scripts read them
  // as their own types.
  std::string text =
      "{\"setup\": " + JsonString(name) +
      ", \"print_mode\": " + JsonString(std::string(ModeName(s.mode))) +
      ", \"font\": " + JsonString(std::string(FontName(s.font))) + ", \"printer_emulation\": " +
      JsonString(std::string(EmulationName(EmulationOf(s), state.CustomDisplayName()))) +
      ", \"character_set\": " + JsonString(CharsetName(EmulationOf(s), s.char_set, state.config)) +
      ", \"printer_port\": " + JsonString(PortName(s.port)) +
      ", \"description\": " + JsonString(DescriptionText(s)) +
      ", \"page_lines\": " + std::to_string(s.page_lines) +
      ", \"page_inches\": " + std::to_string(s.page_inches) +
      ", \"line_spacing\": " + std::to_string(s.feed_amount) +
      ", \"perforation_skip\": " + std::to_string(s.skip_perforation);
  for (const Effect& effect : EffectsOf(s))
    text += ", \"" + std::string(effect.key) + "\": " + (effect.on ? "true" : "false");
  // The bytes go through JsonBytes so that they arrive as numbers.
  return text + ", \"bytes\": " + JsonBytes(bytes) + "}\n";
}

std::string SetupText(const std::string& name, const ProgramState& state,
                      const std::string& bytes) {
  const SetupRecord& s = state.setup;
  const std::string fields[][2] = {
      {"Setup", name},
      {"Print Mode", std::string(ModeName(s.mode))},
      {"Font", std::string(FontName(s.font))},
      {"Printer Emulation", std::string(EmulationName(EmulationOf(s), state.CustomDisplayName()))},
      {"Character Set", CharsetName(EmulationOf(s), s.char_set, state.config)},
      {"Printer Port", std::string(PortName(s.port))},
      {"Description", DescriptionText(s)},
      {"Page Length", s.page_inches != kDefaultSetup.page_inches
                          ? std::to_string(s.page_inches) + " inches"
                          : std::to_string(s.page_lines) + " lines"},
      {"Line Spacing", SetupLineSpacing(state)},
      {"Perforation Skip", std::to_string(s.skip_perforation) + " lines"},
  };
  std::string text;
  for (const auto& [key, value] : fields) text += key + " : " + Shown(value) + "\n";
  for (const Effect& effect : EffectsOf(s))
    text += std::string(effect.name) + " : " + std::string(SwitchName(effect.on)) + "\n";
  // The same bytes are explained by DescribeStream, read with the setup's emulation and the
  // configuration's codes.
  return text + "\nBytes send writes:\n" + DescribeStream(bytes, EmulationOf(s), state.config);
}

}  // namespace

int Show(const std::string& setup, bool json) {
  ProgramState state;
  SettingsFiles files(state);
  if (const ExitStatus status = LoadConfig(files, false); status != kSuccess) return status;
  const Result<std::string> name = LoadSetup(files, setup);
  if (!name) return Fail(name.failure(), kFilesFailed);
  if (!KnownEmulation(state)) return kFilesFailed;
  // The bytes come from the same SendSetupJob that send uses, so what is shown matches what is
  // sent.
  const std::string bytes = SetupBytes(state);
  const std::string text = json ? SetupJson(*name, state, bytes) : SetupText(*name, state, bytes);
  // A failed write to standard output exits with kPortFailed.
  return WriteOut(text) ? kSuccess : kPortFailed;
}

}  // namespace tw::cli
