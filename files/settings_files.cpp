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

Result<FirstRun> SettingsFiles::CreateMissingConfig() {
  if (FileExists(state_.config_directory, kConfigFileName)) return FirstRun::kPresent;
  // A file of that name in any case that is not a regular file stays: not ours to replace.
  std::error_code error;
  const std::string directory = state_.config_directory.empty() ? "/" : state_.config_directory;
  std::filesystem::create_directories(directory, error);
  const std::string path = JoinPath(state_.config_directory, kConfigFileName);
  if (error) return Failure{path, error.message()};
  const ConfigRecord builtin = BuiltinConfig();
  if (!ReplaceRecordFile(path, &builtin, sizeof builtin)) return Failure{path, "cannot be written"};
  return FirstRun::kCreated;
}

bool SettingsFiles::FileExists(const std::string& directory, std::string_view name) const {
  return FindNameNoCase(directory.empty() ? "/" : directory, name).has_value();
}

std::string SettingsFiles::ConfigPath() const {
  return Locate(kConfigFileName).path;
}

SettingsFiles::Located SettingsFiles::Locate(std::string_view name) const {
  const auto found = FindNameNoCase(state_.config_directory, name);
  return {JoinPath(state_.config_directory, found.value_or(std::string(name))), found.has_value()};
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
  const Located config = Locate(kConfigFileName);
  if (!config.exists || !ReadRecordFile(config.path, &scratch, sizeof scratch))
    return Failure{config.path, WhyUnreadable(config.path)};
  if (scratch.eof_mark != kEofMark) {
    char mark[5];
    std::snprintf(mark, sizeof mark, "0x%02X", static_cast<unsigned>(scratch.eof_mark));
    return Failure{config.path, std::string("no end mark (byte 32 is ") + mark + ", not 0x1A)"};
  }
  state_.config = scratch;
  state_.current_setup_file = FieldText(state_.config.default_setup);
  return Ok();
}

namespace {

// Copies the fields named by `fields` from one configuration into another.
void CopyFields(ConfigRecord& to, const ConfigRecord& from, unsigned fields) {
  if (fields & kConfigDefaultSetup)
    std::memcpy(to.default_setup, from.default_setup, sizeof to.default_setup);
  if (fields & kConfigLptCheck) to.lpt_check = from.lpt_check;
  if (fields & kConfigCustomPrinter) {
    std::memcpy(to.custom_name, from.custom_name, sizeof to.custom_name);
    std::memcpy(to.custom_set1_name, from.custom_set1_name, sizeof to.custom_set1_name);
    std::memcpy(to.custom_set2_name, from.custom_set2_name, sizeof to.custom_set2_name);
    to.custom_codes = from.custom_codes;
  }
}

}  // namespace

Status SettingsFiles::WriteConfig(unsigned fields) {
  // Read, change and write one after the other with any other copy of the program, so
  // that neither writes back a stale copy of what the other changed.
  const DirectoryLock lock(state_.config_directory);
  ConfigRecord record = state_.config;
  ConfigRecord on_disk;
  const Located config = Locate(kConfigFileName);
  if (config.exists && ReadRecordFile(config.path, &on_disk, sizeof on_disk) &&
      on_disk.eof_mark == kEofMark)
    record = on_disk;
  CopyFields(record, state_.config, fields);
  if (!ReplaceRecordFile(config.path, &record, sizeof record))
    return Failure{config.path, "cannot be written"};
  return Ok();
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
  dialogs.Message("FATAL ERROR !", kExitButton,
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

Status SettingsFiles::DefaultSetupMissing(UserDialogs& dialogs) {
  const std::string text =
      "The current default setup file does not exist: " + FieldText(state_.config.default_setup) +
      "\n  Tinweave will be reset to no default setup file.\n\n"
      "  See the Tinweave documentation for more information...";
  dialogs.Message("WARNING !", kOkButton, text);
  state_.current_setup_file.clear();
  SetFieldText(state_.config.default_setup, "");
  return WriteConfig(kConfigDefaultSetup);
}

Result<SettingsFiles::Located> SettingsFiles::LocateSetup(std::string_view name) const {
  // Names come from the user, a directory listing or the configuration file: none of them
  // may lead out of the configuration directory.
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos || name == "." || name == "..")
    return Failure{"setup \"" + Cp437TextToUtf8(name) + "\"", "not a setup name"};
  if (!chosen_file_.empty() && name == chosen_name_)
    return Located{JoinPath(state_.config_directory, chosen_file_), true};
  // Names are code page 437 text; the file system's names are UTF-8.
  std::string file = LowerCase(Cp437TextToUtf8(name));
  if (!file.ends_with(kSetupExtension)) file += kSetupExtension;
  return Locate(file);
}

Result<std::string> SettingsFiles::SetupPath(std::string_view name) {
  Result<Located> setup = LocateSetup(name);
  if (!setup) return setup.failure();
  return std::move(setup->path);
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
  const Result<Located> setup = LocateSetup(name);
  if (!setup) return setup.failure();
  if (!setup->exists) return Failure{setup->path, "no such file"};
  return ReadSetupFile(setup->path);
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

Status SettingsFiles::WriteSetup() {
  const Result<Located> setup = LocateSetup(state_.current_setup_file);
  if (!setup) return setup.failure();
  if (!ReplaceRecordFile(setup->path, &state_.setup, sizeof state_.setup))
    return Failure{setup->path, "cannot be written"};
  return Ok();
}

Status SettingsFiles::DeleteSetup(std::string_view name) {
  const Result<Located> setup = LocateSetup(name);
  if (!setup) return setup.failure();
  return Delete(setup->path);
}

Status SettingsFiles::DeleteSetupFile(const std::string& file) {
  return Delete(JoinPath(state_.config_directory, file));
}

Status SettingsFiles::Delete(const std::string& path) {
  if (Status removed = RemoveFile(path); !removed) return removed;
  if (path == JoinPath(state_.config_directory, chosen_file_)) chosen_file_.clear();
  return Ok();
}

namespace {

Status ReadDescriptionAt(const std::string& path, char (&destination)[41]) {
  const Result<SetupRecord> record = ReadSetupFile(path);
  if (!record) return record.failure();
  SetFieldText(destination, DescriptionText(*record));
  return Ok();
}

}  // namespace

Status SettingsFiles::ReadDescription(std::string_view name, char (&destination)[41]) {
  const Result<Located> setup = LocateSetup(name);
  if (!setup) return setup.failure();
  if (!setup->exists) return Failure{setup->path, "no such file"};
  return ReadDescriptionAt(setup->path, destination);
}

Status SettingsFiles::ReadDescriptionOfFile(const std::string& file, char (&destination)[41]) {
  return ReadDescriptionAt(JoinPath(state_.config_directory, file), destination);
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
