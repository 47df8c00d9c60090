// list and init: the setup files of the configuration directory, and a first configuration.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/cli_commands.hpp"
#include "app/cli_common.hpp"
#include "files/setup_list.hpp"
#include "platform/ascii.hpp"
#include "platform/cp437.hpp"
#include "platform/directory.hpp"
#include "platform/record_file.hpp"

namespace tw::cli {

Run SetUpList(CLI::App& command) {
  // The flag's value is kept in shared memory so it lives on in the closure after parsing.
  auto json = std::make_shared<bool>(false);
  command.add_flag("--json", *json, "As JSON");
  return [json] { return List(*json); };
}

Run SetUpInit(CLI::App& command) {
  auto directory = std::make_shared<std::string>();
  auto force = std::make_shared<bool>(false);
  command.add_option("DIR", *directory, "Where (default: the user configuration directory)")
      ->type_name("");
  command.add_flag("--force", *force, "Replace an existing tinweave.cfg");
  return [directory, force] { return Init(*directory, *force); };
}

int List(bool json) {
  ProgramState state;
  SettingsFiles files(state);
  // A missing configuration is no error here; the built-in record's default name then applies.
  if (const ExitStatus status = LoadConfig(files, false); status != kSuccess) return status;
  const std::string default_setup = FieldText(state.config.default_setup);
  SetupDirectory directory = ReadSetupDirectory(files);
  // What the chooser would not show is told, so that a file is never missed without a word;
  // in the order of the names, whatever order the directory keeps.
  std::sort(directory.left_out.begin(), directory.left_out.end(),
            [](const LeftOut& a, const LeftOut& b) { return a.path < b.path; });
  for (const LeftOut& file : directory.left_out) Say(file.path + ": left out: " + file.why);
  // With no setups, --json still writes "[]", and plain output writes nothing.
  if (directory.listed.empty()) Say("no setup files in " + state.config_directory);
  std::string text = json ? "[" : "";
  bool first = true;
  for (const SetupListing& entry : directory.listed) {
    // The match ignores case, and an empty default name marks no entry.
    const bool is_default = !default_setup.empty() && EqualNoCase(entry.name, default_setup);
    if (json) {
      text += std::string(first ? "" : ", ") + "{\"name\": " + JsonString(entry.name) +
              ", \"description\": " + JsonString(entry.description) +
              ", \"default\": " + (is_default ? "true" : "false") + "}";
    } else {
      // The default gets "* ", the others two blanks, so the chooser lines stay aligned.
      text += (is_default ? "* " : "  ") +
              Cp437TextToUtf8(ChooserLine(entry.name, entry.description)) + "\n";
    }
    first = false;
  }
  if (json) text += "]\n";
  return WriteOut(text) ? kSuccess : kPortFailed;
}

int Init(const std::string& directory, bool force) {
  // An empty DIR means the user configuration directory; that lookup answers empty when neither
  // variable named below is set.
  const std::string target = directory.empty() ? UserConfigDirectory() : directory;
  if (target.empty()) {
    Say("no directory given, and neither XDG_CONFIG_HOME nor HOME is set");
    return kUsage;
  }
  std::error_code error;
  // An existing directory is no error; only a failure to create one stops here.
  std::filesystem::create_directories(target, error);
  if (error) {
    Say(target + ": " + error.message());
    return kFilesFailed;
  }
  // The existing file is found ignoring case, and its own spelling is kept when it is replaced, so
  // --force never leaves two names that differ only in case.
  const auto existing = FindNameNoCase(target, kConfigFileName);
  if (existing && !force) {
    Say(JoinPath(target, *existing) + ": already there; --force replaces it");
    return kFilesFailed;
  }
  const std::string path = JoinPath(target, existing.value_or(std::string(kConfigFileName)));
  const ConfigRecord builtin = BuiltinConfig();
  // The record is written as its raw bytes.
  if (!ReplaceRecordFile(path, &builtin, sizeof builtin)) {
    Say(path + ": cannot be written");
    return kFilesFailed;
  }
  // On success, the path written is the command's only output.
  return WriteOut(path + "\n") ? kSuccess : kPortFailed;
}

}  // namespace tw::cli
