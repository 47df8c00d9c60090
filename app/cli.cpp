#include "app/cli.hpp"

#include <CLI/CLI.hpp>

#include <memory>
#include <string_view>

#include "app/cli_commands.hpp"
#include "app/cli_common.hpp"

#ifndef TINWEAVE_VERSION
#define TINWEAVE_VERSION "unknown"
#endif

namespace tw::cli {
namespace {

Run SetUpHelp(CLI::App& command);

constexpr Command kCommands[] = {
    {"send", "Send a setup to the printer, as \"Initialize Printer and Exit\" does.", SetUpSend},
    {"self-test", "Print the self-test page, as the Configure menu's item does.", SetUpSelfTest},
    {"list", "List the setup files, the default one marked.", SetUpList},
    {"show", "Show a setup and the bytes send would write.", SetUpShow},
    {"decode", "Name the commands of a captured byte stream or dump file.", SetUpDecode},
    {"preview", "Draw the pages a setup, the self test or a captured stream prints.", SetUpPreview},
    {"init", "Write the built-in tinweave.cfg.", SetUpInit},
    {"status", "Show the state of the printer's port and the printer's device ID.", SetUpStatus},
    {"help", "Show the help of the program or of a command.", SetUpHelp},
};

// Only the program's own help tells of the interactive program and the exit statuses.
constexpr const char* kFooter =
    "Without a command, Tinweave starts its interactive program (-T: on the terminal,\n"
    "-D: with the dump file).\n\n"
    "Exit status: 0 success; 1 the printer, the port or the output failed; 2 usage;\n"
    "3 a configuration or setup file missing, damaged or not writable.\n"
    "The interactive program: 0 normal end; 1 display adapter error; 2 configuration error.\n\n"
    "See tinweave(1).";

// The help lists an option with the name of its value alone ("--port PORT"), and an
// argument by its own name: what the option excludes is the manual's to tell.
class Help final : public CLI::Formatter {
 public:
  Help() { column_width(24); }
  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_positional() || option->get_type_size() == 0) return {};
    // The checks add their own words after a colon; the option's help says what it takes.
    const std::string type = option->get_type_name();
    return type.empty() ? std::string() : " " + type.substr(0, type.find(':'));
  }
};

// "help" and "help COMMAND" are --help and COMMAND --help.
Run SetUpHelp(CLI::App& command) {
  auto word = std::make_shared<std::string>();
  std::vector<std::string> words;
  for (const Command& c : kCommands) words.emplace_back(c.word);
  command.add_option("COMMAND", *word, "The command to tell about")
      ->check(CLI::IsMember(words))
      ->type_name("");
  const CLI::App* program = command.get_parent();
  return [word, program] {
    // The formatter itself: App::help() would tell about the command that was parsed, help.
    const CLI::App* about = word->empty() ? program : program->get_subcommand(*word);
    const std::string name = word->empty() ? program->get_name() : "tinweave " + *word;
    return WriteOut(program->get_formatter()->make_help(about, name, CLI::AppFormatMode::Normal))
               ? kSuccess
               : kPortFailed;
  };
}

// The usage line of the command a line named, or of the program.
std::string UsageLine(const CLI::App* app) {
  std::string name = app->get_name();
  const auto commands = app->get_subcommands();  // the one the line named, once parsed
  if (!commands.empty()) {
    app = commands.front();
    name += " " + app->get_name();
  }
  return CLI::Formatter().make_usage(app, name);
}

// A wrong command line: one line "tinweave: ..." and the usage line of its command.
std::string UsageMessage(const CLI::App* app, const CLI::Error& error) {
  std::string message = error.what();
  // The parser names unexpected arguments last first; the user typed them the other way.
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::vector<std::string> extra = app->remaining(true);
    message = std::string(extra.size() > 1 ? "unexpected arguments:" : "unexpected argument:");
    for (const std::string& argument : extra) message += " " + argument;
  }
  for (char& c : message)
    if (c == '\n') c = ' ';
  return "tinweave: " + message + "\n" + UsageLine(app);
}

// CLI11's own exit codes are its error kinds; every one of them is a usage error here.
int Usage(const CLI::App& app, const CLI::ParseError& error) {
  if (error.get_exit_code() == 0) {
    (void)app.exit(error);  // help or version, on standard output
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kSuccess : kPortFailed;
  }
  (void)app.exit(error);  // the message and the usage line, on standard error
  return kUsage;
}

// A first word that is no command: the commands there are, and the usage line.
int UnknownCommand(const CLI::App& app, const std::string& word) {
  std::string known;
  for (const Command& c : kCommands) known += std::string(known.empty() ? "" : ", ") + c.word;
  Say("\"" + word + "\" is not a command; the commands are " + known);
  std::fputs(UsageLine(&app).c_str(), stderr);
  return kUsage;
}

bool IsCommand(std::string_view word) {
  for (const Command& c : kCommands)
    if (word == c.word) return true;
  return false;
}

}  // namespace

std::span<const Command> Commands() {
  return kCommands;
}

int RunCommand(int argc, char** argv) {
  CLI::App app{"Tinweave sets dot-matrix printers up by sending them escape sequences.",
               "tinweave"};
  app.formatter(std::make_shared<Help>());
  app.failure_message(UsageMessage);
  app.set_version_flag("--version", std::string("tinweave ") + TINWEAVE_VERSION);
  app.require_subcommand(1);

  std::vector<std::pair<CLI::App*, Run>> runs;
  for (const Command& command : kCommands) {
    CLI::App* sub = app.add_subcommand(command.word, command.summary);
    runs.emplace_back(sub, command.set_up(*sub));
  }
  // After the commands: each takes the footer its program has when it is added.
  app.footer(kFooter);

  // A word the table does not hold never reaches the parser, which would only call it an
  // argument it did not expect.
  if (argc > 1 && argv[1][0] != '-' && !IsCommand(argv[1])) return UnknownCommand(app, argv[1]);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return Usage(app, error);
  }
  for (const auto& [sub, run] : runs)
    if (sub->parsed()) return run();
  return kUsage;
}

}  // namespace tw::cli
