#include "app/cli.hpp"

#include <CLI/CLI.hpp>
#include <array>

#include "app/cli_commands.hpp"

#ifndef TINWEAVE_VERSION
#define TINWEAVE_VERSION "unknown"
#endif

namespace tw::cli {
namespace {

constexpr std::array<std::string_view, 9> kCommandWords = {
    "send", "list", "show", "decode", "init", "status", "--help", "-h", "--version"};

constexpr const char* kFooter =
    "Without a command, Tinweave starts its interactive program (-T: on the terminal,\n"
    "-D: with the dump file).\n\n"
    "Exit status: 0 success; 1 the printer, the port or the output failed; 2 usage;\n"
    "3 a configuration or setup file missing, damaged or not writable.\n"
    "The interactive program: 0 normal end; 1 display adapter error; 2 configuration error.\n\n"
    "See tinweave(1).";

// CLI11's own exit codes are its error kinds; every one of them is a usage error here.
int Usage(const CLI::App& app, const CLI::ParseError& error) {
  if (error.get_exit_code() == 0) {
    (void)app.exit(error);  // help or version, on standard output
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kSuccess : kPortFailed;
  }
  (void)app.exit(error);  // the message and a pointer to --help, on standard error
  return kUsage;
}

}  // namespace

bool IsCommandWord(std::string_view first) {
  for (const std::string_view word : kCommandWords)
    if (first == word) return true;
  return false;
}

int RunCommand(int argc, char** argv) {
  CLI::App app{"Tinweave sets dot-matrix printers up by sending them escape sequences.",
               "tinweave"};
  app.footer(kFooter);
  app.set_version_flag("--version", std::string("tinweave ") + TINWEAVE_VERSION);
  app.require_subcommand(1);

  SendOptions send;
  auto* send_cmd = app.add_subcommand(
      "send", "Send a setup to the printer, as \"Initialize Printer and Exit\" does.");
  send_cmd->add_option("SETUP", send.setup, "A setup name or a path to a .tw file");
  send_cmd->add_option("--port", send.port, "LPT1, LPT2, LPT3 or a binding (file:PATH, ...)");
  send_cmd->add_option("-o,--output", send.output,
                       "Write the bytes to FILE (- for standard output), no initialisation");
  send_cmd->add_flag("--dump", send.dump, "Also write the dump file, as -D does");
  send_cmd->add_flag("--no-bell", send.no_bell, "Do not ring the printer's bell at the end");

  bool list_json = false;
  auto* list_cmd = app.add_subcommand("list", "List the setup files, the default one marked.");
  list_cmd->add_flag("--json", list_json, "As JSON");

  std::string show_setup;
  bool show_json = false;
  auto* show_cmd = app.add_subcommand("show", "Show a setup and the bytes send would write.");
  show_cmd->add_option("SETUP", show_setup, "A setup name or a path to a .tw file");
  show_cmd->add_flag("--json", show_json, "As JSON");

  DecodeOptions decode;
  auto* decode_cmd =
      app.add_subcommand("decode", "Name the commands of a captured byte stream or dump file.");
  decode_cmd->add_option("FILE", decode.file, "The capture, - for standard input");
  decode_cmd->add_option("--emulation", decode.emulation, "epson, ibm or custom")
      ->check(CLI::IsMember({"epson", "ibm", "custom"}, CLI::ignore_case));

  std::string init_dir;
  bool init_force = false;
  auto* init_cmd = app.add_subcommand("init", "Write the built-in tinweave.cfg.");
  init_cmd->add_option("DIR", init_dir, "Where (default: the user configuration directory)");
  init_cmd->add_flag("--force", init_force, "Replace an existing tinweave.cfg");

  std::string status_port;
  auto* status_cmd = app.add_subcommand("status", "Show the printer's status and device ID.");
  status_cmd->add_option("--port", status_port, "LPT1, LPT2, LPT3 or a binding");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return Usage(app, error);
  }
  if (send_cmd->parsed()) return Send(send);
  if (list_cmd->parsed()) return List(list_json);
  if (show_cmd->parsed()) return Show(show_setup, show_json);
  if (decode_cmd->parsed()) return Decode(decode);
  if (init_cmd->parsed()) return Init(init_dir, init_force);
  if (status_cmd->parsed()) return PrinterStatus(status_port);
  return kUsage;
}

}  // namespace tw::cli
