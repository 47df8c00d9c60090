#include "platform/directory.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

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
    const bool regular =
        entry->d_type == DT_REG || ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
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

DirectoryLock::DirectoryLock(const std::string& directory) {
  // Locking the directory itself needs no file of its own, so it works where no new file
  // can be made.
  const std::string dir = directory.empty() ? "/" : directory;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  constexpr int kAttempts = 200;  // 10 ms apart: two seconds
  for (int i = 0; i < kAttempts; ++i) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    timespec pause{0, 10'000'000};
    ::nanosleep(&pause, nullptr);
  }
  ::close(fd);
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace tw
