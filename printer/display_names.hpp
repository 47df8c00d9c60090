// The texts through which settings are shown and which the self test prints.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "printer/records.hpp"

namespace tw {

constexpr int kDisplayNameCount = 25;

// Index 19 is the CUSTOM printer's name, which the program state keeps; the table holds
// an empty text there.
extern const char* const kDisplayNames[kDisplayNameCount];

// The name at an index (`custom_name` at 19), or an empty text for an index outside the
// table: a record value from a damaged file never reads outside it.
std::string_view DisplayName(int index, std::string_view custom_name = {});

std::string_view ModeName(std::int16_t mode);
std::string_view FontName(std::int16_t font);
std::string_view SwitchName(std::uint8_t on);  // "OFF" / "ON"
std::string_view EmulationName(Emulation emulation, std::string_view custom_name);
// The number of a port as the user counts them, from 1: LPT1 is port 0 of the record, so
// a stored 3 is the fourth port. Every 16-bit value gets a number of its own.
int ShownPortNumber(std::int16_t port);
// "LPT1".."LPT3"; any other value "port N" with N its number ("port 4" for a stored 3), so
// that a damaged setup names the port it asks for instead of another one.
std::string PortName(std::int16_t port);

// Name of character set 0 or 1 of an emulation (the CUSTOM names come from the
// configuration); empty for values outside their ranges.
std::string CharsetName(Emulation emulation, std::int16_t char_set, const ConfigRecord& config);

}  // namespace tw
