// status: the printer's status in words, and what it says about itself.
#include <CLI/CLI.hpp>

#include <memory>

#include "app/cli_commands.hpp"
#include "app/cli_common.hpp"
#include "app/cli_ports.hpp"
#include "platform/device_id.hpp"
#include "printer/code_tables.hpp"
#include "printer/device_id.hpp"
#include "printer/display_names.hpp"
#include "printer/printer.hpp"

namespace tw::cli {
namespace {

constexpr int kStatusTimeoutMs = 2000;
// A preview: binding asked for its status draws with the EPSON printer.
constexpr std::int16_t kEpson = EPSON;

std::string StatusWords(std::uint8_t status) {
  std::string words;
  const auto add = [&words](const char* word) {
    if (!words.empty()) words += ", ";
    words += word;
  };
  if (status & STATUS_TIMEOUT) add("time-out");
  if (status & STATUS_IO_ERROR) add("I/O error");
  if (status & STATUS_PAPER_OUT) add("out of paper");
  // A port that failed says nothing about selection or business.
  if (!(status & (STATUS_TIMEOUT | STATUS_IO_ERROR))) {
    if (!(status & STATUS_SELECTED)) add("not selected");
    if (!(status & STATUS_NOT_BUSY)) add("busy");
  }
  if (!PortInError(status) && (status & STATUS_NOT_BUSY)) words = "ready";
  return words;
}

}  // namespace

Run SetUpStatus(CLI::App& command) {
  auto port = std::make_shared<std::string>();
  command.add_option("--port", *port, "LPT1, LPT2, LPT3 or a binding");
  return [port] { return PrinterStatus(*port); };
}

int PrinterStatus(const std::string& port_text) {
  const int number = PortNumber(port_text);
  const int lpt = number >= 0 ? number : 0;
  const bool named = number < 0 && !port_text.empty();
  const std::string value = named ? port_text : PortBinding(lpt);
  const std::string binding = named ? value : "LPT" + std::to_string(lpt + 1) + " = " + value;

  auto port = OpenBinding(value, kStatusTimeoutMs, &kEpson);
  const std::uint8_t status = port->Status();
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", status);
  std::string text = binding + "\nstatus: " + StatusWords(status) + " (" + hex + ")\n";
  const std::string reason = port->Reason();
  if (!reason.empty()) text += "reason: " + reason + "\n";

  if (value.starts_with("/")) {
    std::string why;
    if (const auto id = ReadDeviceId(value, why)) {
      const DeviceIdentity identity = ParseDeviceId(*id);
      text += "device ID: " + *id + "\n";
      text += "maker: " + identity.manufacturer + "\nmodel: " + identity.model +
              "\ncommand set: " + identity.command_set + "\n";
      const auto emulation = EmulationForCommandSet(identity.command_set);
      text += "emulation: " +
              (emulation ? std::string(EmulationName(*emulation, ""))  // no configuration read here
                         : std::string("none that fits; try CUSTOM")) +
              "\n";
    } else {
      text += "device ID: " + why + "\n";
    }
  }
  if (!WriteOut(text)) return kPortFailed;
  return PortInError(status) || !(status & STATUS_NOT_BUSY) ? kPortFailed : kSuccess;
}

}  // namespace tw::cli
