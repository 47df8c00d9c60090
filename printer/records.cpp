#include "printer/records.hpp"

#include <cstring>

#include "printer/code_tables.hpp"

namespace tw {
namespace {

// An empty name as the records keep it: a NUL, 39 blanks and a NUL.
template <std::size_t N>
void EmptyName(char (&field)[N]) {
  static_assert(N == 41);
  field[0] = '\0';
  std::memset(field + 1, ' ', 39);
  field[40] = '\0';
}

}  // namespace

ConfigRecord BuiltinConfig() {
  ConfigRecord config{};
  std::memcpy(config.header, "Tinweave 3.0 Configuration File", 31);
  config.eof_mark = kEofMark;
  config.lpt_check = 1;
  EmptyName(config.custom_name);
  EmptyName(config.custom_set1_name);
  EmptyName(config.custom_set2_name);
  config.custom_codes = kEpsonTable;
  return config;
}

void CopySettings(SetupRecord& to, const SetupRecord& from) {
  std::memcpy(reinterpret_cast<unsigned char*>(&to) + kSettingsOffset,
              reinterpret_cast<const unsigned char*>(&from) + kSettingsOffset, kSettingsSize);
}

}  // namespace tw
