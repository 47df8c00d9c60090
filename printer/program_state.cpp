/*
 * Copies the custom emulation's name out of the configuration, and finds the code table, and
 * entries of it, for the current setup's emulation.
 */
#include "printer/program_state.hpp"

namespace tw {

void ProgramState::TakeCustomDisplayName() {
  // FieldText stops at the field's end, so a name with no NUL still gives at most kNameLength
  // characters.
  custom_display_name = FieldText(config.custom_name).substr(0, kNameLength);
}

std::string_view ProgramState::CustomDisplayName() const {
  return custom_display_name;
}

const CodeTable& ProgramState::ActiveCodeTable() const {
  const CodeTable* table = TableOf(EmulationOf(setup), config);
  return table != nullptr ? *table : kEpsonTable;
}

const EscapeCode* ProgramState::Code(int entry) const {
  if (entry < 0 || entry >= kCodeEntryCount) return nullptr;
  return &ActiveCodeTable().codes[entry];
}

}  // namespace tw
