/*
 * Parses an IEEE 1284 device ID reply into its manufacturer, model and command set, and picks an
 * emulation from a command-set list. ParseDeviceId cuts the text at semicolons, then each piece at
 * its first colon, and trims the key and the value. EmulationForCommandSet cuts the list at
 * commas, drops the blanks in each entry and passes it to EmulationOfEntry, stopping at the first
 * entry it recognises.
 */
#include "printer/device_id.hpp"

#include "platform/ascii.hpp"
#include "printer/code_tables.hpp"

namespace tw {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Trailing CR and LF are trimmed as well as blanks, so a reply that ends in a line break does
  // not carry it into the last value.
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

// The command set names printers report, upper case, without blanks.
std::optional<Emulation> EmulationOfEntry(const std::string& entry) {
  if (entry.starts_with("ESC/P") || entry.starts_with("ESCP") || entry == "EPSON" ||
      entry == "EPSONFX" || entry == "EPSONLQ")
    return Emulation::kEpson;
  if (entry.starts_with("PROPRINTER") || entry == "PPR" || entry == "PPRX" || entry == "IBM" ||
      entry.starts_with("IBMPRO") || entry == "IBMPPR")
    return Emulation::kIbm;
  return std::nullopt;
}

}  // namespace

DeviceIdentity ParseDeviceId(std::string_view text) {
  DeviceIdentity identity;
  while (!text.empty()) {
    const auto end = text.find(';');
    const std::string_view piece = text.substr(0, end);
    // With no semicolon left, the rest is the last piece; a trailing semicolon leaves an empty
    // tail that ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Only the first colon splits, so a value may itself contain colons.
    const auto colon = piece.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string key = UpperCase(Trim(piece.substr(0, colon)));
    const std::string value(Trim(piece.substr(colon + 1)));
    if (key == "MFG" || key == "MANUFACTURER") {
      // The first nonempty value wins, so a repeated key is ignored.
      if (identity.manufacturer.empty()) identity.manufacturer = value;
    } else if (key == "MDL" || key == "MODEL") {
      if (identity.model.empty()) identity.model = value;
    } else if (key == "CMD" || key == "COMMAND SET" || key == "COMMANDSET") {
      if (identity.command_set.empty()) identity.command_set = value;
    }
  }
  return identity;
}

std::optional<Emulation> EmulationForCommandSet(std::string_view command_set) {
  while (!command_set.empty()) {
    const auto comma = command_set.find(',');
    std::string entry;
    // Blanks inside an entry are dropped too, so "ESC/P 2" becomes "ESC/P2" and still matches the
    // ESC/P prefix.
    for (char c : command_set.substr(0, comma))
      if (c != ' ' && c != '\t') entry.push_back(c);
    command_set =
        comma == std::string_view::npos ? std::string_view() : command_set.substr(comma + 1);
    // Order decides: "PPR,ESCP" gives IBM.
    if (auto emulation = EmulationOfEntry(UpperCase(entry))) return emulation;
  }
  return std::nullopt;
}

}  // namespace tw
