#include "printer/code_tables.hpp"

namespace tw {

const CodeTable* TableOf(std::int16_t emulation, const ConfigRecord& config) {
  switch (emulation) {
    case EPSON:
      return &kEpsonTable;
    case IBM:
      return &kIbmTable;
    case CUSTOM:
      return &config.custom_codes;
    default:
      return nullptr;
  }
}

}  // namespace tw
