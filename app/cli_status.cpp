// status: the state of the port send would use, in the words of its kind, and what the
// printer says about itself.
#include <CLI/CLI.hpp>

#include <memory>
#include <optional>

#include "app/cli_commands.hpp"
#include "app/cli_common.hpp"
#include "app/cli_ports.hpp"
#include "platform/device_id.hpp"
#include "platform/port_binding.hpp"
#include "printer/code_tables.hpp"
#include "printer/device_id.hpp"
#include "printer/display_names.hpp"

namespace tw::cli {
namespace {

constexpr int kStatusTimeoutMs = 2000;
// A preview: binding asked for its status draws with the EPSON printer.
constexpr std::int16_t kEpson = Stored(Emulation::kEpson);

// What the printer says about itself, when it says anything.
struct Identity {
  std::string id;
  DeviceIdentity parsed;
  std::optional<Emulation> emulation;
};

std::string JsonOrNull(const std::string& text) {
  return text.empty() ? "null" : JsonString(text);
}

}  // namespace

Run SetUpStatus(CLI::App& command) {
  auto options = std::make_shared<StatusOptions>();
  AddPortOptions(command, options->port);
  command.add_flag("--json", options->json, "As JSON");
  return [options] { return PrinterStatus(*options); };
}

int PrinterStatus(const StatusOptions& options) {
  ProgramState state;
  SettingsFiles files(state);
  // Without a port named, the port send would use: the default setup's.
  std::string which;
  if (options.port.port.empty() && !options.port.queue_chosen) {
    if (const ExitStatus status = LoadConfig(files, false); status != kSuccess) return status;
    const Result<std::string> name = LoadSetup(files, "");
    if (!name) return Fail(name.failure(), kFilesFailed);
    which = *name == kBuiltinSetupName ? "the port of the built-in setup"
                                       : "the port of the default setup " + *name;
  }
  const Result<ChosenPort> chosen = ChoosePort(options.port, state.setup.port);
  if (!chosen) return Fail(chosen.failure(), kPortFailed);

  auto port = OpenBinding(chosen->binding, kStatusTimeoutMs, &kEpson);
  const std::uint8_t status = port->Status();
  const StatusWords described = DescribeStatus(status);
  const std::string state_words = port->StateWords(status);
  const std::string reason = described.ready ? std::string() : port->Reason();

  // A device that cannot be opened has no ID to read, for the reason already given.
  std::optional<Identity> identity;
  std::string no_id;
  if (chosen->binding.starts_with("/") && status != kStatusNoDevice) {
    if (const Result<std::string> id = ReadDeviceId(chosen->binding)) {
      const DeviceIdentity parsed = ParseDeviceId(*id);
      identity = Identity{*id, parsed, EmulationForCommandSet(parsed.command_set)};
    } else {
      no_id = id.failure().why;
    }
  }

  std::string text;
  if (options.json) {
    text = "{\"binding\": " + JsonString(chosen->binding) +
           ", \"state\": " + JsonString(state_words) +
           ", \"ready\": " + (described.ready ? "true" : "false") +
           ", \"reason\": " + JsonOrNull(reason) + ", \"status_byte\": " + std::to_string(status) +
           ", \"device_id\": ";
    if (identity) {
      const Emulation* e = identity->emulation ? &*identity->emulation : nullptr;
      text += "{\"maker\": " + JsonString(identity->parsed.manufacturer) +
              ", \"model\": " + JsonString(identity->parsed.model) +
              ", \"command_set\": " + JsonString(identity->parsed.command_set) +
              ", \"emulation\": " +
              (e == nullptr            ? std::string("null")
               : *e == Emulation::kIbm ? "\"ibm\""
                                       : "\"epson\"") +
              "}";
    } else {
      text += "null";
    }
    text += "}\n";
  } else {
    text = chosen->name + (which.empty() ? "" : " (" + which + ")") + "\n";
    text += "state: " + state_words + "\n";
    if (identity) {
      text += "device ID: " + identity->id + "\n";
      text += "maker: " + identity->parsed.manufacturer + "\nmodel: " + identity->parsed.model +
              "\ncommand set: " + identity->parsed.command_set + "\n";
      text += "emulation: " +
              (identity->emulation
                   ? std::string(EmulationName(*identity->emulation, ""))  // no configuration
                   : std::string("none that fits; try CUSTOM")) +
              "\n";
    } else if (!no_id.empty()) {
      text += "device ID: " + no_id + "\n";
    }
  }
  if (!WriteOut(text)) return kPortFailed;
  return described.ready ? kSuccess : kPortFailed;
}

}  // namespace tw::cli
