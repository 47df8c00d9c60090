// The command-line commands live in a module of their own, with their argument parser:
// the program loads it only when its first argument is a command word, so that the
// interactive program pays nothing at start for what only the commands use (the parser
// brings the C++ standard streams, whose set-up is a tenth of the first frame's time).
#pragma once

#include <array>
#include <string_view>

namespace tw {

// The command that argv[1] names, with its options; answers the process exit status.
using RunCommandFunction = int (*)(int argc, char** argv);
constexpr const char* kRunCommand = "tinweave_run_command";

// Whether the first argument names a command (or asks for help or the version); anything
// else starts the interactive program.
inline bool IsCommandWord(std::string_view first) {
  constexpr std::array<std::string_view, 10> kCommandWords = {
      "send", "list", "show", "decode", "preview", "init", "status", "--help", "-h", "--version"};
  for (const std::string_view word : kCommandWords)
    if (first == word) return true;
  return false;
}

}  // namespace tw
