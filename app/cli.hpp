// The command-line commands: `tinweave send|list|show|decode|init|status ...`, and
// `tinweave --help|--version`. They use the printer and the settings files without any
// window.
#pragma once

namespace tw::cli {

// The exit statuses, the same for every command.
enum ExitStatus : int {
  kSuccess = 0,
  kPortFailed = 1,  // the printer, the port or the output failed
  kUsage = 2,       // a wrong option or a missing argument
  kFilesFailed = 3  // a configuration or setup file missing, damaged or not writable
};

// Runs the command that argv[1] names; answers the exit status.
int RunCommand(int argc, char** argv);

}  // namespace tw::cli
