// What a printer's IEEE 1284 device ID says about it, and the emulation that fits it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "printer/records.hpp"

namespace tw {

struct DeviceIdentity {
  std::string manufacturer;  // MFG or MANUFACTURER
  std::string model;         // MDL or MODEL
  std::string command_set;   // CMD or COMMAND SET: a comma-separated list
};

// "KEY:value;KEY:value;..." with keys in any case and blanks around keys and values
// ignored; unknown keys and pieces without a colon are skipped.
DeviceIdentity ParseDeviceId(std::string_view text);

// EPSON for an ESC/P command set, IBM for the Proprinter's; nothing when neither is listed.
// The first fitting entry of the list decides.
std::optional<Emulation> EmulationForCommandSet(std::string_view command_set);

}  // namespace tw
