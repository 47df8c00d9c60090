// What the program changes while it runs and the printer, the settings files and the
// commands work on; what only the windows read is the interface's, which holds this one.
// Start-up creates it and lends it out; nothing else keeps state of its own, so a test
// starts from a fresh object instead of resetting the process.
#pragma once

#include <string>
#include <string_view>

#include "printer/code_tables.hpp"
#include "printer/records.hpp"

namespace tw {

struct ProgramState {
  SetupRecord setup = BuiltinSetup();
  ConfigRecord config = BuiltinConfig();

  // The one directory of all the program's files; always ends with '/' once found.
  std::string config_directory;
  // The setup file that Save writes and Open reads: 1 to 8 characters, no directory, no
  // extension, in the case in which it was typed or listed; empty when none.
  std::string current_setup_file;

  // "-D": every byte sent is also recorded in the dump file.
  bool dump_mode = false;

  // The name shown for the CUSTOM emulation. It is taken from the configuration only when
  // the main window applies the emulation, so an edit shows once it has been saved.
  std::string custom_display_name;

  void TakeCustomDisplayName();
  std::string_view CustomDisplayName() const;

  // The code table of the current emulation; an emulation outside the known ones (a
  // damaged file) sends with the EPSON codes.
  const CodeTable& ActiveCodeTable() const;
  // Entry of that table, or null when the entry number is outside the table.
  const EscapeCode* Code(int entry) const;
};

}  // namespace tw
