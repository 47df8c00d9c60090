#include "printer/display_names.hpp"

#include <cstring>
#include <string>

#include "printer/code_tables.hpp"

namespace tw {

const char* const kDisplayNames[kDisplayNameCount] = {
    "Draft Quality 10 Characters per Inch",
    "Draft Quality 12 Characters per Inch",
    "Draft Quality 17 Characters per Inch",
    "Letter Quality 10 Characters per Inch",
    "Letter Quality 12 Characters per Inch",
    "Letter Quality 17 Characters per Inch",
    "Letter Quality Proportional Spacing",
    "Default Font",
    "Sans Serif Font",
    "Courier Font",
    "Prestige Font",
    "Script Font",
    "Bold Postscript Font",
    "Proprinter Character Set 1",
    "Proprinter Character Set 2",
    "Epson Graphics Character Set",
    "Epson Italic Character Set",
    "EPSON Letter Quality",
    "IBM Proprinter",
    "",  // the CUSTOM printer's name
    "OFF",
    "ON",
    "LPT1",
    "LPT2",
    "LPT3",
};

namespace {

// A run of consecutive names in kDisplayNames, one for each value of a record field.
struct NameRun {
  int first;
  int count;
};

// The run of `count` names that follows `previous` in the table.
constexpr NameRun After(NameRun previous, int count) {
  return {previous.first + previous.count, count};
}

// In the order of the table, which the runs cover whole.
constexpr NameRun kModeNames{0, 7};
constexpr NameRun kFontNames = After(kModeNames, 6);
constexpr NameRun kIbmCharsetNames = After(kFontNames, 2);
constexpr NameRun kEpsonCharsetNames = After(kIbmCharsetNames, 2);
constexpr NameRun kEmulationNames = After(kEpsonCharsetNames, 3);
constexpr NameRun kSwitchNames = After(kEmulationNames, 2);
constexpr NameRun kPortNames = After(kSwitchNames, 3);
// The CUSTOM emulation's name is the one the program state keeps, not the table's.
constexpr int kCustomNameIndex = kEmulationNames.first + Stored(Emulation::kCustom);
static_assert(kPortNames.first + kPortNames.count == kDisplayNameCount);

// The name of a value, or an empty text for a value outside the run.
std::string_view NameOf(NameRun run, int value, std::string_view custom_name = {}) {
  return value >= 0 && value < run.count ? DisplayName(run.first + value, custom_name)
                                         : std::string_view{};
}

}  // namespace

std::string_view DisplayName(int index, std::string_view custom_name) {
  if (index < 0 || index >= kDisplayNameCount) return {};
  if (index == kCustomNameIndex) return custom_name;
  return kDisplayNames[index];
}

std::string_view ModeName(std::int16_t mode) {
  return NameOf(kModeNames, mode);
}
std::string_view FontName(std::int16_t font) {
  return NameOf(kFontNames, font);
}
std::string_view SwitchName(std::uint8_t on) {
  return NameOf(kSwitchNames, on);
}
std::string_view EmulationName(Emulation emulation, std::string_view custom_name) {
  return NameOf(kEmulationNames, Stored(emulation), custom_name);
}
int ShownPortNumber(std::int16_t port) {
  return static_cast<std::uint16_t>(port) + 1;
}

std::string PortName(std::int16_t port) {
  if (port >= 0 && port < kPortNames.count) return std::string(NameOf(kPortNames, port));
  return "port " + std::to_string(ShownPortNumber(port));
}

std::string CharsetName(Emulation emulation, std::int16_t char_set, const ConfigRecord& config) {
  if (char_set < 0 || char_set > 1) return {};
  switch (emulation) {
    case Emulation::kEpson:
      return std::string(NameOf(kEpsonCharsetNames, char_set));
    case Emulation::kIbm:
      return std::string(NameOf(kIbmCharsetNames, char_set));
    case Emulation::kCustom:
      return char_set == 0 ? FieldText(config.custom_set1_name)
                           : FieldText(config.custom_set2_name);
    default:
      return {};
  }
}

}  // namespace tw
