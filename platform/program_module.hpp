// The shared objects that come with the program: beside it in a build tree, in
// lib/tinweave of an installation. They are loaded only when what they bring is needed,
// so that the command-line commands never load a display or print-queue library.
#pragma once

#include <string>

#include "platform/result.hpp"

namespace tw {

// The directory of the running program, or an empty text when it cannot be read.
std::string ProgramDirectory();

// Whether the module file at `path` may be loaded: a library runs its code in the program
// as it loads, so it must be a regular file owned by root or by the user running the
// program, that neither its group nor others may write, in a directory of which the same
// holds. Answers the file's real path (links followed), or the file and why it is refused.
Result<std::string> TrustedModuleFile(const std::string& path);

// The exported function `name` of a module, loaded on first use and kept to the end of
// the run (loading it again answers the same module); or what cannot be loaded or does
// not export the name, and why.
Result<void*> ModuleEntry(const std::string& file_name, const char* name);
template <typename Function>
Result<Function> ModuleFunction(const std::string& file_name, const char* name) {
  Result<void*> entry = ModuleEntry(file_name, name);
  if (!entry) return entry.failure();
  return reinterpret_cast<Function>(*entry);
}

}  // namespace tw
