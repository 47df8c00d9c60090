/*
 * Maps an emulation to its code table: one of the two fixed tables, the configuration's own custom
 * table, or null.
 */
#include "printer/code_tables.hpp"

namespace tw {

const CodeTable* TableOf(Emulation emulation, const ConfigRecord& config) {
  switch (emulation) {
    case Emulation::kEpson:
      return &kEpsonTable;
    case Emulation::kIbm:
      return &kIbmTable;
    case Emulation::kCustom:
      return &config.custom_codes;
    default:
      return nullptr;
  }
}

}  // namespace tw
