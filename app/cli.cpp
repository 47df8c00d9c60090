#include "app/cli.hpp"

#include <CLI/CLI.hpp>

#include "app/cli_commands.hpp"

#ifndef TINWEAVE_VERSION
#define TINWEAVE_VERSION "unknown"
#endif

namespace tw::cli {
namespace {

constexpr const char* kFooter =
    "Without a command, Tinweave starts its interactive program (-T: on the terminal,\n"
    "-D: with the dump file).\n\n"
    "Exit status: 0 success; 1 the printer, the port or the output failed; 2 usage;\n"
    "3 a configuration or setup file missing, damaged or not writable.\n"
    "The interactive program: 0 normal end; 1 display adapter error; 2 configuration error.\n\n"
    "See tinweave(1).";

// A wrong command line: the message, the usage line of the command it was for, and where
// to read more.
std::string UsageMessage(const CLI::App* app, const CLI::Error& error) {
  std::string name = app->get_name();
  const auto commands = app->get_subcommands();  // the one the line named, once parsed
  if (!commands.empty()) {
    app = commands.front();
    name += " " + app->get_name();
  }
  return std::string(error.what()) + "\n" + CLI::Formatter().make_usage(app, name) +
         "Run with --help for more information.\n";
}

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

int RunCommand(int argc, char** argv) {
  CLI::App app{"Tinweave sets dot-matrix printers up by sending them escape sequences.",
               "tinweave"};
  app.footer(kFooter);
  app.failure_message(UsageMessage);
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

  PreviewOptions preview;
  auto* preview_cmd = app.add_subcommand(
      "preview", "Draw the pages a setup, the self test or a captured stream prints.");
  auto* preview_setup =
      preview_cmd->add_option("SETUP", preview.setup, "A setup name or a path to a .tw file");
  preview_cmd->add_option("-o,--output", preview.output, "The page file: NAME.png or NAME.pdf")
      ->required()
      ->check(CLI::Validator(
          [](std::string& path) {
            return IsPageFileName(path) ? std::string() : "the file must end in .png or .pdf";
          },
          "FILE.png|FILE.pdf", "page file"));
  auto* preview_text = preview_cmd->add_option(
      "--text", preview.text, "Print this text file after the setup (default: a sample)");
  auto* preview_self_test = preview_cmd->add_flag("--self-test", preview.self_test,
                                                  "The self-test page of the setup's emulation");
  auto* preview_from = preview_cmd->add_option(
      "--from", preview.from, "A captured stream or dump file (- for standard input)");
  preview_cmd
      ->add_option("--emulation", preview.emulation,
                   "epson, ibm or custom: the printer of --self-test or --from")
      ->check(CLI::IsMember({"epson", "ibm", "custom"}, CLI::ignore_case));
  preview_cmd->add_option("--dpi", preview.dpi, "Dots per inch of the pages (default 120)")
      ->check(CLI::Range(30, 600));
  preview_from->excludes(preview_setup)->excludes(preview_text)->excludes(preview_self_test);
  preview_text->excludes(preview_self_test);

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
    // A setup brings its own emulation; only the self test and a capture may name another.
    if (preview_cmd->parsed() && !preview.emulation.empty() && !preview.self_test &&
        preview.from.empty())
      throw CLI::ValidationError("--emulation", "goes with --self-test or --from");
  } catch (const CLI::ParseError& error) {
    return Usage(app, error);
  }
  if (send_cmd->parsed()) return Send(send);
  if (list_cmd->parsed()) return List(list_json);
  if (show_cmd->parsed()) return Show(show_setup, show_json);
  if (decode_cmd->parsed()) return Decode(decode);
  if (preview_cmd->parsed()) return Preview(preview);
  if (init_cmd->parsed()) return Init(init_dir, init_force);
  if (status_cmd->parsed()) return PrinterStatus(status_port);
  return kUsage;
}

}  // namespace tw::cli
