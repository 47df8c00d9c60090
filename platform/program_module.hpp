// The shared objects that come with the program: beside it in a build tree, in
// lib/tinweave of an installation. They are loaded only when what they bring is needed,
// so that the command-line commands never load a display or print-queue library.
#pragma once

#include <string>

namespace tw {

// The directory of the running program, or an empty text when it cannot be read.
std::string ProgramDirectory();

// The exported function `name` of a module, loaded on first use and kept to the end of
// the run (loading it again answers the same module). Null when the module cannot be
// loaded or does not export the name, and then `error` says why.
void* ModuleEntry(const std::string& file_name, const char* name, std::string& error);
template <typename Function>
Function ModuleFunction(const std::string& file_name, const char* name, std::string& error) {
  return reinterpret_cast<Function>(ModuleEntry(file_name, name, error));
}

}  // namespace tw
