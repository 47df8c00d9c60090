#include "files/settings_files.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/ascii.hpp"
#include "platform/directory.hpp"
#include "platform/record_file.hpp"

namespace tw {

std::string config_directory;
std::string current_setup_file;

SETTINGS_FILES::SETTINGS_FILES() {
  config_directory.clear();
  FindConfigDirectory();
}

void SETTINGS_FILES::FindConfigDirectory() {
  // An empty TINWEAVE counts as unset, as it did where an empty variable could not exist.
  if (auto tinweave = Environment("TINWEAVE"); tinweave && !tinweave->empty()) {
    config_directory = *tinweave;
  } else {
    // PATH elements are separated by ':'; an empty element is the root directory, a ':'
    // at the very end adds no element.
    const std::string path = Environment("PATH").value_or("");
    bool found = false;
    std::size_t start = 0;
    while (!found && start < path.size()) {
      std::size_t end = path.find(':', start);
      if (end == std::string::npos) end = path.size();
      const std::string element = path.substr(start, end - start);
      if (FileExists(element, kConfigFileName)) {
        config_directory = element;
        found = true;
      }
      start = end + 1;
    }
    if (!found) config_directory = CurrentDirectory();
  }
  if (config_directory.empty() || config_directory.back() != '/') config_directory.push_back('/');
}

bool SETTINGS_FILES::FileExists(const std::string& directory, std::string_view name) {
  path_ = JoinPath(directory, name);
  const std::string dir = directory.empty() ? "/" : directory;
  if (auto actual = FindNameNoCase(dir, name)) {
    path_ = JoinPath(directory, *actual);
    return true;
  }
  return false;
}

void SETTINGS_FILES::BuildPath(std::string_view name) {
  path_ = JoinPath(config_directory, FindNameNoCase(config_directory, name).value_or(std::string(name)));
}

bool SETTINGS_FILES::ReadConfig() {
  BuildPath(kConfigFileName);
  CONFIG_RECORD scratch;
  bool failed = !ReadRecordFile(path_, &scratch, sizeof scratch);
  if (!failed) failed = scratch.eof_mark != kEofMark;
  // A failed read leaves the live record, and so the current setup file, as they were.
  if (failed) return true;
  current_config = scratch;
  current_setup_file = FieldText(current_config.default_setup);
  return false;
}

bool SETTINGS_FILES::WriteConfig() {
  BuildPath(kConfigFileName);
  return !ReplaceRecordFile(path_, &current_config, sizeof current_config);
}

void SETTINGS_FILES::ConfigError(UserDialogs& dialogs) {
  dialogs.Message("FATAL ERROR !", EXIT_BUTTON,
                  " Tinweave Configuration file invalid or was not found !\n\n\n"
                  "   Tinweave must find the TINWEAVE.CFG file in either:\n\n"
                  "      A) The directory specified by the TINWEAVE\n"
                  "           DOS environment variable,\n"
                  "      B) A directory in the current DOS path,\n"
                  "      C) The current working directory.\n\n\n"
                  " See the Tinweave documentation for more information...");
}

void SETTINGS_FILES::DefaultSetupMissing(UserDialogs& dialogs) {
  const std::string text =
      "The current default setup file does not exist: " + FieldText(current_config.default_setup) +
      "\n  Tinweave will be reset to no default setup file.\n\n"
      "  See the Tinweave documentation for more information...";
  dialogs.Message("WARNING !", OK_BUTTON, text);
  current_setup_file.clear();
  SetFieldText(current_config.default_setup, "");
  WriteConfig();
}

bool SETTINGS_FILES::SetupPath(std::string_view name) {
  // Names come from the user, a directory listing or the configuration file: none of them
  // may lead out of the configuration directory.
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos || name == "." || name == "..") {
    path_.clear();
    return false;
  }
  std::string file = LowerCase(name);
  if (!file.ends_with(kSetupExtension)) file += kSetupExtension;
  BuildPath(file);
  return true;
}

bool SETTINGS_FILES::ReadSetup(std::string_view name) {
  if (!SetupPath(name)) return true;
  SETUP_RECORD scratch;
  if (!ReadRecordFile(path_, &scratch, sizeof scratch) || scratch.eof_mark != kEofMark)
    return true;
  current_setup = scratch;
  return false;
}

bool SETTINGS_FILES::WriteSetup() {
  if (!SetupPath(current_setup_file)) return true;
  return !ReplaceRecordFile(path_, &current_setup, sizeof current_setup);
}

bool SETTINGS_FILES::DeleteSetup(std::string_view name) {
  if (!SetupPath(name)) return true;
  return std::remove(path_.c_str()) != 0;
}

bool SETTINGS_FILES::ReadDescription(std::string_view name, char (&destination)[41]) {
  if (!SetupPath(name)) return true;
  SETUP_RECORD scratch;
  if (!ReadRecordFile(path_, &scratch, sizeof scratch) || scratch.eof_mark != kEofMark)
    return true;
  SetFieldText(destination, FieldText(scratch.description));
  return false;
}

bool ValidSetupName(std::string_view text) {
  if (text.empty()) return false;
  constexpr std::string_view kAllowed = "_^$~!#%&{}()-@`,";
  for (char c : text) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && kAllowed.find(c) == std::string_view::npos) return false;
  }
  return true;
}

bool UsableSetupName(std::string_view text) {
  return text.size() <= kMaxSetupName && ValidSetupName(text);
}

}  // namespace tw
