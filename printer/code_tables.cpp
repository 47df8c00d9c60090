#include "printer/code_tables.hpp"

namespace tw {

const CODE_TABLE* active_code_table = &EPSON_TABLE;

const CODE_TABLE* TableOf(std::int16_t emulation) {
  switch (emulation) {
    case EPSON: return &EPSON_TABLE;
    case IBM: return &IBM_TABLE;
    case CUSTOM: return &current_config.custom_codes;
    default: return nullptr;
  }
}

const ESCAPE_CODE* ActiveCode(int entry) {
  if (active_code_table == nullptr || entry < 0 || entry >= CODE_ENTRY_COUNT) return nullptr;
  return &active_code_table->codes[entry];
}

}  // namespace tw
