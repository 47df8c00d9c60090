// Where the program's files live and how the configuration file and the setup files are
// found, read, written and deleted. Nothing here shows a message of its own except the
// two start-up boxes; callers decide what a failure means to the user.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/result.hpp"
#include "printer/program_state.hpp"
#include "printer/records.hpp"
#include "printer/user_dialogs.hpp"

namespace tw {

constexpr std::string_view kConfigFileName = "tinweave.cfg";
constexpr std::string_view kSetupExtension = ".tw";
constexpr std::size_t kMaxSetupName = 8;

// The parts of the configuration that a command changes. A write puts only these into the
// file, so that a second program running at the same time keeps the parts it changed.
enum ConfigField : unsigned {
  kConfigDefaultSetup = 1,
  kConfigLptCheck = 2,
  kConfigCustomPrinter = 4,  // the custom printer's names and codes
  kConfigAll = 7,
};

// The user configuration directory: $XDG_CONFIG_HOME/tinweave, or ~/.config/tinweave when
// that is unset (or not absolute); empty when HOME is unset too.
std::string UserConfigDirectory();

enum class FirstRun { kPresent, kCreated };

class SettingsFiles {
 public:
  // Finds the configuration directory. The files are read into and written from the
  // state's records, directory and current setup file.
  explicit SettingsFiles(ProgramState& state);

  ProgramState& state() { return state_; }

  void FindConfigDirectory();
  // Whether a regular file of that name (in any case) is in the directory; an empty
  // directory is the root.
  bool FileExists(const std::string& directory, std::string_view name) const;
  // tinweave.cfg of the configuration directory: the file there in any case, else the
  // name in lower case.
  std::string ConfigPath() const;

  // The first run: when the configuration directory holds no tinweave.cfg, the built-in
  // configuration is written there, directories made as needed. Whether the file was there
  // or has been made; the failure names the file and says why it could not be made.
  [[nodiscard]] Result<FirstRun> CreateMissingConfig();

  // Fills the live configuration from tinweave.cfg; a failure names the file and says why
  // it cannot be used ("not found", "385 bytes, ...", "no end mark ...").
  [[nodiscard]] Result<void> ReadConfig();
  // Writes the given fields of the live configuration into the file as it is on disk now;
  // the failure names the file.
  [[nodiscard]] Status WriteConfig(unsigned fields);
  // The fatal box, with the file that failed and why on a line of its own.
  void ConfigError(UserDialogs& dialogs, const Failure& failure);
  // Tells the user, forgets the default setup and writes that; fails as WriteConfig does.
  [[nodiscard]] Status DefaultSetupMissing(UserDialogs& dialogs);

  // The path of the named setup file: the file of the configuration directory in any
  // case, else the name in lower case with the extension. Fails when the name cannot name
  // a file in the configuration directory.
  [[nodiscard]] Result<std::string> SetupPath(std::string_view name);
  // The state's setup becomes that of the named setup file; on failure it stays as it was.
  [[nodiscard]] Status ReadSetup(std::string_view name);
  // A setup by its name in the configuration directory (in any case), or by the path of a
  // setup file when the text holds a '/' or ends in .tw: its record, or what failed (the
  // path, or the setup name that names no file) and why.
  [[nodiscard]] Result<SetupRecord> FindSetup(std::string_view name_or_path);
  // Writes the state's setup into the current setup file; the failure names the file.
  [[nodiscard]] Status WriteSetup();
  // Deletes the named setup file; the failure names it and says why, in the system's words.
  [[nodiscard]] Status DeleteSetup(std::string_view name);
  // The description of the named setup file into `destination`, which a failure leaves
  // alone.
  [[nodiscard]] Status ReadDescription(std::string_view name, char (&destination)[41]);

  // The chooser names files exactly as the directory listing gives them (an extension in
  // any case included), so that it acts on the very file it showed.
  [[nodiscard]] Status ReadDescriptionOfFile(const std::string& file, char (&destination)[41]);
  [[nodiscard]] Status DeleteSetupFile(const std::string& file);
  // From now on the setup name stands for exactly that file of the directory.
  void ChooseFile(const std::string& name, const std::string& file);

 private:
  // A file of the configuration directory: an existing file of that name in any case, or
  // the name as given, and whether such a regular file exists. A reader must not open a
  // path that does not exist.
  struct Located {
    std::string path;
    bool exists = false;
  };
  Located Locate(std::string_view name) const;
  // The setup file a setup name stands for; fails when the name cannot name a file in the
  // configuration directory.
  Result<Located> LocateSetup(std::string_view name) const;
  [[nodiscard]] Status Delete(const std::string& path);
  [[nodiscard]] Result<SetupRecord> ReadNamedSetup(std::string_view name);

  ProgramState& state_;
  std::string chosen_name_;
  std::string chosen_file_;
};

// The record of a setup file: a regular file holding a whole record with its end mark.
// The failure names the path and says why, in the user's words.
[[nodiscard]] Result<SetupRecord> ReadSetupFile(const std::string& path);

bool ValidSetupName(std::string_view text);
// A name that may be used as a setup file name: valid and at most 8 characters.
bool UsableSetupName(std::string_view text);

}  // namespace tw
