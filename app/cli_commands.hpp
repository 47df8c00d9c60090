// The commands: one table of their words, each with a summary for the help and the function
// that sets its options up; and what each command runs once its line is parsed.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "app/cli.hpp"
#include "app/cli_ports.hpp"
#include "platform/result.hpp"

namespace CLI {
class App;
}

namespace tw {
class Printer;
}

namespace tw::cli {

// What runs a command once its line is parsed; answers the exit status.
using Run = std::function<int()>;
// Adds a command's arguments and options to its part of the parser and answers what runs
// it; the parsed values live in the closure.
using SetUp = Run (*)(CLI::App& command);

struct Command {
  const char* word;
  const char* summary;  // the line of the help
  SetUp set_up;
};

// Every command, in the order the help lists them. Dispatch, help, completion and the
// manual page all follow this table.
std::span<const Command> Commands();

// The set-up of each command, in the command's own file.
Run SetUpSend(CLI::App& command);
Run SetUpSelfTest(CLI::App& command);
Run SetUpList(CLI::App& command);
Run SetUpShow(CLI::App& command);
Run SetUpDecode(CLI::App& command);
Run SetUpPreview(CLI::App& command);
Run SetUpInit(CLI::App& command);
Run SetUpStatus(CLI::App& command);

// --emulation and --pins: the printer a capture is read as (decode, preview).
void AddPrinterModelOptions(CLI::App& command, std::string& emulation, int& pins,
                            const std::string& emulation_help);

// What a printing command (send, self-test) is given.
struct PrintOptions {
  std::string setup;   // a setup name or path; empty: the default setup
  PortChoice port;     // --port, -P; neither: the setup's port
  std::string output;  // -o FILE, "-" for standard output; empty: the port
  bool dump = false;
};
// What it prints through the printer code, and how its message names that.
struct PrintAction {
  // Given the printer and the setup's name; done when every byte went out.
  std::function<Result<void>(Printer& printer, const std::string& setup)> run;
  // "office", "the self test": what went to a queue as a job.
  std::function<std::string(const std::string& setup)> what;
};
// The configuration (made on the first run) and the setup, the port or -o, the action
// through the printer's own code, and the port's answer in the exit status.
int Print(const PrintOptions& options, const PrintAction& action);

struct SendOptions : PrintOptions {
  bool no_bell = false;
};
int Send(const SendOptions& options);

int List(bool json);
int Show(const std::string& setup, bool json);

struct DecodeOptions {
  std::string file = "-";
  std::string emulation = "epson";
  int pins = 0;  // 9 or 24; 0: the emulation's own printer
};
int Decode(const DecodeOptions& options);

struct PreviewOptions {
  std::string setup;   // a setup name or path; empty: the default setup
  std::string output;  // -o: a .png or .pdf file
  std::string text;    // --text: a file printed after the setup
  std::string from;    // --from: a captured stream or dump file, - for standard input
  bool self_test = false;
  std::string emulation;  // epson, ibm, custom; empty: the setup's (for --from: epson)
  int dpi = 120;
  int pins = 0;         // 9 or 24; 0: the emulation's own printer
  int max_pages = 500;  // sheets written at most; 0: no bound
};
int Preview(const PreviewOptions& options);
// Whether a path names a page file the renderer writes: .png or .pdf, in any case, or "-"
// for a PDF on standard output.
bool IsPageFileName(const std::string& path);

int Init(const std::string& directory, bool force);

struct StatusOptions {
  PortChoice port;
  bool json = false;
};
int PrinterStatus(const StatusOptions& options);

}  // namespace tw::cli
