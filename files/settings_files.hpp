// Where the program's files live and how the configuration file and the setup files are
// found, read, written and deleted. Nothing here shows a message of its own except the
// two start-up boxes; callers decide what a failure means to the user.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "printer/records.hpp"
#include "printer/user_dialogs.hpp"

namespace tw {

// The one directory of all the program's files; always ends with '/'.
extern std::string config_directory;
// The setup file that Save writes and Open reads: 1 to 8 characters, no directory, no
// extension, in the case in which it was typed or listed; empty when none.
extern std::string current_setup_file;

constexpr std::string_view kConfigFileName = "tinweave.cfg";
constexpr std::string_view kSetupExtension = ".tw";
constexpr std::size_t kMaxSetupName = 8;

class SETTINGS_FILES {
 public:
  // Finds the configuration directory.
  SETTINGS_FILES();

  void FindConfigDirectory();
  // Whether a regular file of that name (in any case) is in the directory; an empty
  // directory is the root.
  bool FileExists(const std::string& directory, std::string_view name);

  // Failure flags: false on success, true on failure.
  bool ReadConfig();
  bool WriteConfig();
  void ConfigError(UserDialogs& dialogs);
  void DefaultSetupMissing(UserDialogs& dialogs);

  // Fills the path member with the setup file's path; false when the name cannot name a
  // file in the configuration directory.
  bool SetupPath(std::string_view name);
  bool ReadSetup(std::string_view name);
  bool WriteSetup();
  bool DeleteSetup(std::string_view name);
  bool ReadDescription(std::string_view name, char (&destination)[41]);

  const std::string& path() const { return path_; }

 private:
  // Builds path_ for a file of the configuration directory, matching an existing file in
  // any case and otherwise using the name as given.
  void BuildPath(std::string_view name);

  std::string path_;
};

bool ValidSetupName(std::string_view text);
// A name that may be used as a setup file name: valid and at most 8 characters.
bool UsableSetupName(std::string_view text);

}  // namespace tw
