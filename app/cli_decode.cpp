// decode: a captured byte stream, or a dump file, as the printer's commands.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/cli_commands.hpp"
#include "app/cli_common.hpp"
#include "platform/ascii.hpp"
#include "printer/code_tables.hpp"

namespace tw::cli {
namespace {

// A dump file holds decimal bytes separated by blanks, in CRLF lines: nothing else.
// Its bytes, or nothing when the text is not one.
std::optional<std::string> DumpBytes(std::string_view text) {
  std::string bytes;
  int value = -1;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 255) return std::nullopt;
      continue;
    }
    if (c != ' ' && c != '\r' && c != '\n') return std::nullopt;
    if (value >= 0) bytes.push_back(static_cast<char>(value));
    value = -1;
  }
  if (value >= 0) bytes.push_back(static_cast<char>(value));
  if (bytes.empty() || text.find("\r\n") == std::string_view::npos) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadInput(const std::string& file) {
  if (file == "-") {
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
      Say("standard input: cannot be read");
      return std::nullopt;
    }
    return text;
  }
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) {
    Say(file + ": is a directory");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Say(file + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Say(file + ": " + std::strerror(errno));
    return std::nullopt;
  }
  return text;
}

}  // namespace

int Decode(const DecodeOptions& options) {
  ProgramState state;
  std::int16_t emulation = EPSON;
  const std::string chosen = LowerCase(options.emulation);
  if (chosen == "ibm") emulation = IBM;
  if (chosen == "custom") {
    // The CUSTOM codes are those of the configuration.
    SettingsFiles files(state);
    if (!files.FileExists(state.config_directory, kConfigFileName)) {
      Say(files.path() + ": no configuration file, so no CUSTOM printer");
      return kFilesFailed;
    }
    if (const Status status = LoadConfig(files, false); status != kSuccess) return status;
    emulation = CUSTOM;
  }
  const auto input = ReadInput(options.file);
  if (!input) return kFilesFailed;
  const auto dump = DumpBytes(*input);
  return WriteOut(DescribeStream(dump ? *dump : *input, emulation, state.config)) ? kSuccess
                                                                                  : kPortFailed;
}

}  // namespace tw::cli
