#include "printer/display_names.hpp"

#include <cstring>
#include <string>

namespace tw {

const char* const DISPLAY_NAMES[kDisplayNameCount] = {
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

// Index base + value when value lies in [0, count), otherwise -1.
int Offset(int base, int value, int count) {
  return value >= 0 && value < count ? base + value : -1;
}

}  // namespace

std::string_view DisplayName(int index, std::string_view custom_name) {
  if (index < 0 || index >= kDisplayNameCount) return {};
  if (index == 19) return custom_name;
  return DISPLAY_NAMES[index];
}

std::string_view ModeName(std::int16_t mode) {
  return DisplayName(Offset(0, mode, 7));
}
std::string_view FontName(std::int16_t font) {
  return DisplayName(Offset(7, font, 6));
}
std::string_view SwitchName(std::uint8_t on) {
  return DisplayName(Offset(20, on, 2));
}
std::string_view EmulationName(std::int16_t emulation, std::string_view custom_name) {
  return DisplayName(Offset(17, emulation, 3), custom_name);
}
std::string PortName(std::int16_t port) {
  if (port >= 0 && port < 3) return std::string(DisplayName(22 + port));
  return "port " + std::to_string(static_cast<std::uint16_t>(port));
}

std::string CharsetName(std::int16_t emulation, std::int16_t char_set, const ConfigRecord& config) {
  if (char_set < 0 || char_set > 1) return {};
  switch (emulation) {
    case 0:
      return std::string(DisplayName(15 + char_set));
    case 1:
      return std::string(DisplayName(13 + char_set));
    case 2:
      return char_set == 0 ? FieldText(config.custom_set1_name)
                           : FieldText(config.custom_set2_name);
    default:
      return {};
  }
}

}  // namespace tw
