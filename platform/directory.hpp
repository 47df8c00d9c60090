// Directory search as the program needs it: the regular files of one directory, in the
// order the file system gives them, and names matched without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Names of the regular files in a directory (no directories, no names starting with '.'),
// in directory order. An empty directory text means the root directory.
std::vector<std::string> RegularFiles(const std::string& directory);

// The name of the regular file in the directory that matches name in any case: the exact
// spelling when it exists, else the first match in directory order.
std::optional<std::string> FindNameNoCase(const std::string& directory, std::string_view name);

// directory + name, with one '/' between them; an empty directory is the root.
std::string JoinPath(const std::string& directory, std::string_view name);

// The current working directory, or an empty text when it cannot be read.
std::string CurrentDirectory();

// The value of an environment variable, or nothing when it is unset.
std::optional<std::string> Environment(const char* name);

// An advisory lock on a directory, held for the life of the object, so that two programs
// that read, change and write a file of it do so one after the other. A lock that another
// program keeps for more than a moment is not waited for without end: the object then
// holds nothing, and the caller goes on as it would without locks.
class DirectoryLock {
 public:
  explicit DirectoryLock(const std::string& directory);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace tw
