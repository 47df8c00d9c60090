#include "files/setup_list.hpp"

#include "files/settings_files.hpp"
#include "platform/ascii.hpp"
#include "platform/cp437.hpp"
#include "platform/directory.hpp"
#include "platform/result.hpp"

namespace tw {

namespace {

bool HasSetupExtension(std::string_view file) {
  return file.size() > kSetupExtension.size() &&
         EqualNoCase(file.substr(file.size() - kSetupExtension.size()), kSetupExtension);
}

// The name a setup file's line shows, or why the line cannot show it.
Result<std::string> LineName(std::string_view file) {
  if (!HasSetupExtension(file)) return Failure{"", "not a setup file name"};
  const std::string utf8 = LowerCase(file.substr(0, file.size() - kSetupExtension.size()));
  if (utf8.find('/') != std::string::npos) return Failure{"", "not a setup file name"};
  // Every character must have its code page 437 form (control characters have none), or
  // the line could not show the name and read it back.
  std::string name = Utf8ToCp437(utf8);
  if (Cp437TextToUtf8(name) != utf8)
    return Failure{"", "the chooser cannot show the characters of its name"};
  // The line gives the name back from its first eight columns, trailing blanks removed.
  if (name.size() > kMaxSetupName)
    return Failure{"", "the name is longer than the chooser's " + std::to_string(kMaxSetupName) +
                           " characters"};
  if (name.back() == ' ') return Failure{"", "the name ends in a blank"};
  return name;
}

}  // namespace

std::optional<std::string> ChooserName(std::string_view file) {
  Result<std::string> name = LineName(file);
  if (!name) return std::nullopt;
  return std::move(name.value());
}

bool DefaultSetupName(std::string_view name) {
  if (UsableSetupName(name)) return true;
  if (name.empty() || name == "." || name == "..") return false;
  const auto listed = ChooserName(Cp437TextToUtf8(name) + std::string(kSetupExtension));
  return listed && EqualNoCase(*listed, name);
}

std::string ChooserLine(const std::string& name, const std::string& description) {
  return (name + std::string(10, ' ')).substr(0, 10) + "- " + description;
}

std::string NameOfLine(const std::string& line) {
  std::string name = line.substr(0, 8);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

SetupDirectory ReadSetupDirectory(SettingsFiles& files) {
  SetupDirectory directory;
  const std::string& where = files.state().config_directory;
  for (const std::string& entry : RegularFiles(where)) {
    // Only a file that looks like a setup file is missed when it is not shown.
    if (!HasSetupExtension(entry)) continue;
    const std::string path = JoinPath(where, entry);
    const Result<std::string> name = LineName(entry);
    if (!name) {
      directory.left_out.push_back({path, name.failure().why});
      continue;
    }
    const Result<SetupRecord> record = ReadSetupFile(path);
    if (!record) {
      directory.left_out.push_back({path, record.failure().why});
      continue;
    }
    directory.listed.push_back({*name, entry, DescriptionText(*record)});
  }
  return directory;
}

std::vector<SetupListing> ListSetupFiles(SettingsFiles& files) {
  return ReadSetupDirectory(files).listed;
}

}  // namespace tw
