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

// What status found out about a port.
struct PortReport {
  std::string binding;
  std::string name;   // "LPT2 = /dev/lp1", "cups:dm"
  std::string which;  // whose port it is, when no port was named
  std::string state_words;
  bool ready = false;
  std::string reason;  // empty when ready
  std::uint8_t status = 0;
  std::optional<Identity> identity;
  std::string no_id;  // why there is no device ID, when one was asked for
};

std::string JsonOrNull(const std::string& text) {
  return text.empty() ? "null" : JsonString(text);
}

std::string ReportJson(const PortReport& r) {
  std::string text =
      "{\"binding\": " + JsonString(r.binding) + ", \"state\": " + JsonString(r.state_words) +
      ", \"ready\": " + (r.ready ? "true" : "false") + ", \"reason\": " + JsonOrNull(r.reason) +
      ", \"status_byte\": " + std::to_string(r.status) + ", \"device_id\": ";
  if (r.identity) {
    const std::optional<Emulation>& e = r.identity->emulation;
    text += "{\"maker\": " + JsonString(r.identity->parsed.manufacturer) +
            ", \"model\": " + JsonString(r.identity->parsed.model) +
            ", \"command_set\": " + JsonString(r.identity->parsed.command_set) +
            ", \"emulation\": " +
            (!e                      ? std::string("null")
             : *e == Emulation::kIbm ? "\"ibm\""
                                     : "\"epson\"") +
            "}";
  } else {
    text += "null";
  }
  return text + "}\n";
}

std::string ReportText(const PortReport& r) {
  std::string text = r.name + (r.which.empty() ? "" : " (" + r.which + ")") + "\n";
  text += "state: " + r.state_words + "\n";
  if (r.identity) {
    text += "device ID: " + r.identity->id + "\n";
    text += "maker: " + r.identity->parsed.manufacturer + "\nmodel: " + r.identity->parsed.model +
            "\ncommand set: " + r.identity->parsed.command_set + "\n";
    text += "emulation: " +
            (r.identity->emulation
                 ? std::string(EmulationName(*r.identity->emulation, ""))  // no configuration
                 : std::string("none that fits; try CUSTOM")) +
            "\n";
  } else if (!r.no_id.empty()) {
    text += "device ID: " + r.no_id + "\n";
  }
  return text;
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

  PortReport report;
  report.binding = chosen->binding;
  report.name = chosen->name;
  report.which = which;
  auto port = OpenBinding(chosen->binding, kStatusTimeoutMs, &kEpson);
  report.status = port->Status();
  report.ready = DescribeStatus(report.status).ready;
  report.state_words = port->StateWords(report.status);
  if (!report.ready) report.reason = port->Reason();

  // A device that cannot be opened has no ID to read, for the reason already given.
  if (chosen->binding.starts_with("/") && report.status != kStatusNoDevice) {
    if (const Result<std::string> id = ReadDeviceId(chosen->binding)) {
      const DeviceIdentity parsed = ParseDeviceId(*id);
      report.identity = Identity{*id, parsed, EmulationForCommandSet(parsed.command_set)};
    } else {
      report.no_id = id.failure().why;
    }
  }

  if (!WriteOut(options.json ? ReportJson(report) : ReportText(report))) return kPortFailed;
  return report.ready ? kSuccess : kPortFailed;
}

}  // namespace tw::cli
