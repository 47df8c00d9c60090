#include "files/setup_list.hpp"

#include "files/settings_files.hpp"
#include "platform/ascii.hpp"
#include "platform/cp437.hpp"
#include "platform/directory.hpp"

namespace tw {

std::optional<std::string> ChooserName(std::string_view file) {
  if (file.size() <= kSetupExtension.size() ||
      !EqualNoCase(file.substr(file.size() - kSetupExtension.size()), kSetupExtension))
    return std::nullopt;
  const std::string utf8 = LowerCase(file.substr(0, file.size() - kSetupExtension.size()));
  if (utf8.find('/') != std::string::npos) return std::nullopt;
  // Every character must have its code page 437 form (control characters have none), or
  // the line could not show the name and read it back.
  std::string name = Utf8ToCp437(utf8);
  if (Cp437TextToUtf8(name) != utf8) return std::nullopt;
  // The line gives the name back from its first eight columns, trailing blanks removed.
  if (name.size() > kMaxSetupName || name.back() == ' ') return std::nullopt;
  return name;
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

std::vector<SetupListing> ListSetupFiles(SettingsFiles& files) {
  std::vector<SetupListing> listing;
  for (const std::string& entry : RegularFiles(files.state().config_directory)) {
    const std::optional<std::string> name = ChooserName(entry);
    if (!name) continue;
    char description[41] = {};
    if (!files.ReadDescriptionOfFile(entry, description)) continue;
    listing.push_back({*name, entry, description});
  }
  return listing;
}

}  // namespace tw
