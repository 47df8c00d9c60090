#include "files/settings_files.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/ascii.hpp"
#include "platform/cp437.hpp"
#include "platform/directory.hpp"
#include "platform/record_file.hpp"

namespace tw {

SettingsFiles::SettingsFiles(ProgramState& state) : state_(state) {
  state_.config_directory.clear();
  FindConfigDirectory();
}

void SettingsFiles::FindConfigDirectory() {
  // An empty TINWEAVE counts as unset, as it did where an empty variable could not exist.
  if (auto tinweave = Environment("TINWEAVE"); tinweave && !tinweave->empty()) {
    state_.config_directory = *tinweave;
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
        state_.config_directory = element;
        found = true;
      }
      start = end + 1;
    }
    // The working directory, then the user configuration directory; when neither holds
    // the file, the latter is where the first run creates it.
    if (!found) {
      state_.config_directory = CurrentDirectory();
      const std::string user = UserConfigDirectory();
      if (!FileExists(state_.config_directory, kConfigFileName) && !user.empty())
        state_.config_directory = user;
    }
  }
  if (state_.config_directory.empty() || state_.config_directory.back() != '/')
    state_.config_directory.push_back('/');
}

std::string UserConfigDirectory() {
  if (auto xdg = Environment("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/')
    return JoinPath(*xdg, "tinweave");
  if (auto home = Environment("HOME"); home && !home->empty())
    return JoinPath(JoinPath(*home, ".config"), "tinweave");
  return {};
}

FirstRun SettingsFiles::CreateMissingConfig() {
  if (FileExists(state_.config_directory, kConfigFileName)) return FirstRun::kPresent;
  // A file of that name in any case that is not a regular file stays: not ours to replace.
  std::error_code error;
  const std::string directory = state_.config_directory.empty() ? "/" : state_.config_directory;
  std::filesystem::create_directories(directory, error);
  path_ = JoinPath(state_.config_directory, kConfigFileName);
  if (error) {
    reason_ = error.message();
    return FirstRun::kFailed;
  }
  const ConfigRecord builtin = BuiltinConfig();
  if (!ReplaceRecordFile(path_, &builtin, sizeof builtin)) {
    reason_ = "cannot be written";
    return FirstRun::kFailed;
  }
  return FirstRun::kCreated;
}

bool SettingsFiles::FileExists(const std::string& directory, std::string_view name) {
  path_ = JoinPath(directory, name);
  const std::string dir = directory.empty() ? "/" : directory;
  if (auto actual = FindNameNoCase(dir, name)) {
    path_ = JoinPath(directory, *actual);
    return true;
  }
  return false;
}

bool SettingsFiles::BuildPath(std::string_view name) {
  const auto found = FindNameNoCase(state_.config_directory, name);
  path_ = JoinPath(state_.config_directory, found.value_or(std::string(name)));
  found_ = found.has_value();
  return found_;
}

namespace {

// Why a configuration file that could not be read whole cannot be used, in the user's words.
std::string WhyUnreadable(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return "not found";
  if (!std::filesystem::is_regular_file(status)) return "not a regular file";
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size < sizeof(ConfigRecord))
    return std::to_string(size) + " bytes, a configuration has " +
           std::to_string(sizeof(ConfigRecord));
  // A regular file: opening it cannot block.
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    std::fclose(file);
    return "cannot be read";
  }
  return std::strerror(errno);
}

}  // namespace

Result<void> SettingsFiles::ReadConfig() {
  ConfigRecord scratch;
  // A failed read leaves the live record, and so the current setup file, as they were.
  if (!BuildPath(kConfigFileName) || !ReadRecordFile(path_, &scratch, sizeof scratch))
    return Failure{path_, WhyUnreadable(path_)};
  if (scratch.eof_mark != kEofMark) {
    char mark[5];
    std::snprintf(mark, sizeof mark, "0x%02X", static_cast<unsigned>(scratch.eof_mark));
    return Failure{path_, std::string("no end mark (byte 32 is ") + mark + ", not 0x1A)"};
  }
  state_.config = scratch;
  state_.current_setup_file = FieldText(state_.config.default_setup);
  return Ok();
}

namespace {

// Copies the fields named by `fields` from one configuration into another.
void CopyFields(ConfigRecord& to, const ConfigRecord& from, unsigned fields) {
  if (fields & CONFIG_DEFAULT_SETUP)
    std::memcpy(to.default_setup, from.default_setup, sizeof to.default_setup);
  if (fields & CONFIG_LPT_CHECK) to.lpt_check = from.lpt_check;
  if (fields & CONFIG_CUSTOM_PRINTER) {
    std::memcpy(to.custom_name, from.custom_name, sizeof to.custom_name);
    std::memcpy(to.custom_set1_name, from.custom_set1_name, sizeof to.custom_set1_name);
    std::memcpy(to.custom_set2_name, from.custom_set2_name, sizeof to.custom_set2_name);
    to.custom_codes = from.custom_codes;
  }
}

}  // namespace

bool SettingsFiles::WriteConfig(unsigned fields) {
  // Read, change and write one after the other with any other copy of the program, so
  // that neither writes back a stale copy of what the other changed.
  const DirectoryLock lock(state_.config_directory);
  ConfigRecord record = state_.config;
  ConfigRecord on_disk;
  if (BuildPath(kConfigFileName) && ReadRecordFile(path_, &on_disk, sizeof on_disk) &&
      on_disk.eof_mark == kEofMark)
    record = on_disk;
  CopyFields(record, state_.config, fields);
  return ReplaceRecordFile(path_, &record, sizeof record);
}

namespace {

// A path under the home directory as the user writes it, with "~".
std::string FromHome(const std::string& path) {
  const auto home = Environment("HOME");
  if (!home || home->empty() || *home == "/") return path;
  const std::string prefix = home->back() == '/' ? *home : *home + "/";
  return path.starts_with(prefix) ? "~/" + path.substr(prefix.size()) : path;
}

}  // namespace

void SettingsFiles::ConfigError(UserDialogs& dialogs, const Failure& failure) {
  // Which of the places was read and what is wrong with its file, and the fourth place,
  // where the first run makes the file.
  const std::string user = UserConfigDirectory();
  dialogs.Message("FATAL ERROR !", EXIT_BUTTON,
                  " Tinweave Configuration file invalid or was not found !\n\n"
                  " " +
                      FromHome(failure.what) + ": " + failure.why +
                      "\n\n"
                      "   Tinweave must find the TINWEAVE.CFG file in either:\n\n"
                      "      A) The directory specified by the TINWEAVE\n"
                      "           DOS environment variable,\n"
                      "      B) A directory in the current DOS path,\n"
                      "      C) The current working directory.\n"
                      "      D) The user configuration directory, " +
                      (user.empty() ? std::string("$XDG_CONFIG_HOME/tinweave") : FromHome(user)) +
                      ".\n\n\n"
                      " See the Tinweave documentation for more information...");
}

bool SettingsFiles::DefaultSetupMissing(UserDialogs& dialogs) {
  const std::string text =
      "The current default setup file does not exist: " + FieldText(state_.config.default_setup) +
      "\n  Tinweave will be reset to no default setup file.\n\n"
      "  See the Tinweave documentation for more information...";
  dialogs.Message("WARNING !", OK_BUTTON, text);
  state_.current_setup_file.clear();
  SetFieldText(state_.config.default_setup, "");
  return WriteConfig(CONFIG_DEFAULT_SETUP);
}

bool SettingsFiles::SetupPath(std::string_view name) {
  // Names come from the user, a directory listing or the configuration file: none of them
  // may lead out of the configuration directory.
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos || name == "." || name == "..") {
    path_.clear();
    return false;
  }
  if (!chosen_file_.empty() && name == chosen_name_) {
    path_ = JoinPath(state_.config_directory, chosen_file_);
    found_ = true;
    return true;
  }
  // Names are code page 437 text; the file system's names are UTF-8.
  std::string file = LowerCase(Cp437TextToUtf8(name));
  if (!file.ends_with(kSetupExtension)) file += kSetupExtension;
  BuildPath(file);
  return true;
}

void SettingsFiles::ChooseFile(const std::string& name, const std::string& file) {
  chosen_name_ = name;
  chosen_file_ = file;
}

Result<SetupRecord> ReadSetupFile(const std::string& path) {
  const auto failed = [&path](std::string why) { return Failure{path, std::move(why)}; };
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return failed("no such file");
  if (std::filesystem::is_directory(status)) return failed("is a directory, not a setup file");
  if (!std::filesystem::is_regular_file(status)) return failed("not a regular file");
  SetupRecord record;
  // The reader itself refuses anything but a regular file without waiting on it, should the
  // file have been replaced since the look above.
  errno = 0;
  if (!ReadRecordFile(path, &record, sizeof record)) {
    const int read_error = errno;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size < sizeof record)
      return failed("damaged setup file: " + std::to_string(size) + " bytes, a setup has " +
                    std::to_string(sizeof record));
    return failed(read_error != 0 ? std::strerror(read_error) : "cannot be read");
  }
  if (record.eof_mark != kEofMark) return failed("damaged setup file: no end mark");
  return record;
}

Result<SetupRecord> SettingsFiles::ReadNamedSetup(std::string_view name) {
  if (!SetupPath(name))
    return Failure{"setup \"" + Cp437TextToUtf8(name) + "\"", "not a setup name"};
  if (!found_) return Failure{path_, "no such file"};
  return ReadSetupFile(path_);
}

Status SettingsFiles::ReadSetup(std::string_view name) {
  Result<SetupRecord> record = ReadNamedSetup(name);
  if (!record) return record.failure();
  state_.setup = *record;
  return Ok();
}

Result<SetupRecord> SettingsFiles::FindSetup(std::string_view name_or_path) {
  // A path names a file anywhere; a bare name is looked up in the configuration directory.
  if (name_or_path.find('/') != std::string_view::npos || name_or_path.ends_with(kSetupExtension))
    return ReadSetupFile(std::string(name_or_path));
  return ReadNamedSetup(name_or_path);
}

bool SettingsFiles::WriteSetup() {
  if (!SetupPath(state_.current_setup_file)) return false;
  return ReplaceRecordFile(path_, &state_.setup, sizeof state_.setup);
}

bool SettingsFiles::DeleteSetup(std::string_view name) {
  if (!SetupPath(name)) {
    reason_ = "not a setup file name";
    return false;
  }
  return DeletePath();
}

bool SettingsFiles::DeleteSetupFile(const std::string& file) {
  path_ = JoinPath(state_.config_directory, file);
  return DeletePath();
}

bool SettingsFiles::DeletePath() {
  if (!RemoveFile(path_, reason_)) return false;
  if (path_ == JoinPath(state_.config_directory, chosen_file_)) chosen_file_.clear();
  return true;
}

bool SettingsFiles::ReadDescription(std::string_view name, char (&destination)[41]) {
  if (!SetupPath(name) || !found_) return false;
  return ReadDescriptionAt(destination);
}

bool SettingsFiles::ReadDescriptionOfFile(const std::string& file, char (&destination)[41]) {
  path_ = JoinPath(state_.config_directory, file);
  return ReadDescriptionAt(destination);
}

bool SettingsFiles::ReadDescriptionAt(char (&destination)[41]) {
  const Result<SetupRecord> record = ReadSetupFile(path_);
  if (!record) return false;
  SetFieldText(destination, FieldText(record->description));
  return true;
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
