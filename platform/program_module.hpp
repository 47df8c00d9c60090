// The shared objects that come with the program: beside it in a build tree, in
// lib/tinweave of an installation. They are loaded only when what they bring is needed,
// so that the command-line commands never load a display or print-queue library.
#pragma once

#include <string>

namespace tw {

// The directory of the running program, or an empty text when it cannot be read.
std::string ProgramDirectory();

// Loads the module (kept loaded to the end of the run); null on failure, and then `error`
// says why in the loader's words.
void* OpenProgramModule(const std::string& file_name, std::string& error);
// The address of an exported name of a loaded module, or null.
void* ModuleSymbol(void* module, const char* name);

}  // namespace tw
