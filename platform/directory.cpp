#include "platform/directory.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/ascii.hpp"

namespace tw {
namespace {

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string JoinPath(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::vector<std::string> RegularFiles(const std::string& directory) {
  std::vector<std::string> names;
  const std::string dir = directory.empty() ? "/" : directory;
  DIR* stream = ::opendir(dir.c_str());
  if (stream == nullptr) return names;
  while (const dirent* entry = ::readdir(stream)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    // Symbolic links count when they lead to a regular file.
    const bool regular = entry->d_type == DT_REG ||
                         ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
                          IsRegularFile(JoinPath(dir, name)));
    if (regular) names.push_back(name);
  }
  ::closedir(stream);
  return names;
}

std::optional<std::string> FindNameNoCase(const std::string& directory, std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  if (IsRegularFile(JoinPath(directory, name)) && name[0] != '.') return std::string(name);
  for (const std::string& entry : RegularFiles(directory))
    if (EqualNoCase(entry, name)) return entry;
  return std::nullopt;
}

std::string CurrentDirectory() {
  char* cwd = ::getcwd(nullptr, 0);
  if (cwd == nullptr) return {};
  std::string result = cwd;
  std::free(cwd);
  return result;
}

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace tw
