// The worked example of a setup that several suites send: EPSON, letter quality 12 cpi,
// Courier, emphasized, a line feed of 8/72", skip 3 lines over the perforation, 66 lines
// per page. What it puts on the wire and in the dump is written here once.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "printer/records.hpp"

namespace tw::test::worked_example {

inline void Apply(SetupRecord& s) {
  s.mode = 4, s.font = 2, s.emphasized = 1, s.feed_amount = 8, s.skip_perforation = 3;
  s.page_lines = 66;
}

// The dump lines of SendSetup without initialisation: one per code, each byte followed
// by a blank.
inline const std::vector<std::string>& SetupLines() {
  static const std::vector<std::string> lines = {"27 120 1 27 77 ", "27 107 2 ", "27 65 8 ",
                                                 "27 69 ",          "27 78 3 ",  "27 67 66 "};
  return lines;
}

// The dump as the file holds it: lines ending in carriage return and line feed.
inline std::string SetupDump() {
  std::string dump;
  for (const std::string& line : SetupLines()) dump += line + "\r\n";
  return dump;
}

inline std::vector<std::uint8_t> SetupBytes() {
  std::vector<std::uint8_t> bytes;
  std::istringstream numbers(SetupDump());
  for (int byte; numbers >> byte;) bytes.push_back(static_cast<std::uint8_t>(byte));
  return bytes;
}

// "Initialize Printer and Exit" sends the character set code (27 7) first and rings the
// bell (7) last; the bell's dump line has no line end, as the program is ending.
inline std::vector<std::uint8_t> InitializeAndExitBytes() {
  std::vector<std::uint8_t> bytes = {27, 7};
  const auto setup = SetupBytes();
  bytes.insert(bytes.end(), setup.begin(), setup.end());
  bytes.push_back(7);
  return bytes;
}

inline std::string InitializeAndExitDump() {
  return "27 7 \r\n" + SetupDump() + "7 ";
}

}  // namespace tw::test::worked_example
