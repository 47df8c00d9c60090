// The command-line commands live in a module of their own, with their argument parser:
// the program loads it only when its first argument is a command word, so that the
// interactive program pays nothing at start for what only the commands use (the parser
// brings the C++ standard streams, whose set-up is a tenth of the first frame's time).
#pragma once

#include <string_view>

namespace tw {

// The command that argv[1] names, with its options; answers the process exit status.
using RunCommandFunction = int (*)(int argc, char** argv);
constexpr const char* kRunCommand = "tinweave_run_command";

// Whether the first argument is for the commands: a word (the commands' module tells a
// command from a mistyped one), or a request for the help or the version. An option such as
// -T or -D starts the interactive program, which ignores the rest.
inline bool IsCommandWord(std::string_view first) {
  return first.empty() || first.front() != '-' || first == "--help" || first == "-h" ||
         first == "--version";
}

}  // namespace tw
