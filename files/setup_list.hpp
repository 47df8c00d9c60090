// The setup files of the configuration directory as the chooser and the `list` command show
// them: which directory entries count as setup files, the name each one shows, and the
// chooser's line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class SettingsFiles;

// The name a setup file's line shows (code page 437, the extension's case ignored), or
// nothing when the line could not show it whole and give it back exactly.
std::optional<std::string> ChooserName(std::string_view file);

// Whether a default setup name read from the configuration may name a setup file: any
// name the program could have put there, typed in the Save As prompt or taken from a
// chooser line. Nothing that leads out of the configuration directory.
bool DefaultSetupName(std::string_view name);

// The list line of a setup file: its name in a field of ten columns, "- " and the
// description.
std::string ChooserLine(const std::string& name, const std::string& description);
// The setup name that a list line stands for: its first eight characters without the
// blanks after them.
std::string NameOfLine(const std::string& line);

struct SetupListing {
  std::string name;         // as the line shows it (code page 437)
  std::string file;         // the directory's own name of the file
  std::string description;  // code page 437
};

// A file with a setup file's extension that the chooser does not show, and why.
struct LeftOut {
  std::string path;
  std::string why;
};

struct SetupDirectory {
  std::vector<SetupListing> listed;
  std::vector<LeftOut> left_out;
};

// Every readable setup file of the configuration directory, in directory order: one
// reading of the directory, each file afterwards opened by the name the listing gave.
std::vector<SetupListing> ListSetupFiles(SettingsFiles& files);
// The same, with the files the chooser leaves out: a name it cannot show, or a file that
// is no setup file it can read.
SetupDirectory ReadSetupDirectory(SettingsFiles& files);

}  // namespace tw
