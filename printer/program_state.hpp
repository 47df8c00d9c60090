// Everything the program changes while it runs. Start-up creates one and lends it to the
// printer, the settings files and the windows; nothing else keeps state of its own, so a
// test starts from a fresh object instead of resetting the process.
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

  // The text layout is used ("-T", or no graphics display could be installed).
  bool text_display = false;
  // "-D": every byte sent is also recorded in the dump file.
  bool dump_mode = false;
  // A message box was ended with its Exit button; start-up then shuts down.
  bool exit_request = false;

  // The name shown for the CUSTOM emulation. It is taken from the configuration only when
  // the main window applies the emulation, so an edit shows once it has been saved.
  char custom_display_name[41] = "\0                                       ";

  void TakeCustomDisplayName();
  std::string_view CustomDisplayName() const;

  // The code table of the current emulation; an emulation outside the known ones (a
  // damaged file) sends with the EPSON codes.
  const CodeTable& ActiveCodeTable() const;
  // Entry of that table, or null when the entry number is outside the table.
  const EscapeCode* Code(int entry) const;
};

}  // namespace tw
