#include "platform/directory.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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

namespace {

// The names of the directory's regular files (a link counts when it leads to one) that
// `wanted` accepts, in the directory's order; at most `most` of them. A name is checked
// before its file is looked at, so a search in a large directory (one on PATH) costs no
// look at files of other names.
template <typename Wanted>
std::vector<std::string> RegularFilesWhere(const std::string& directory, Wanted wanted,
                                           std::size_t most) {
  std::vector<std::string> names;
  const std::string dir = directory.empty() ? "/" : directory;
  DIR* stream = ::opendir(dir.c_str());
  if (stream == nullptr) return names;
  while (names.size() < most) {
    const dirent* entry = ::readdir(stream);
    if (entry == nullptr) break;
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.' || !wanted(name)) continue;
    const bool regular =
        entry->d_type == DT_REG || ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
                                    IsRegularFile(JoinPath(dir, name)));
    if (regular) names.push_back(name);
  }
  ::closedir(stream);
  return names;
}

}  // namespace

std::vector<std::string> RegularFiles(const std::string& directory) {
  return RegularFilesWhere(
      directory, [](const std::string&) { return true; }, SIZE_MAX);
}

std::optional<std::string> FindNameNoCase(const std::string& directory, std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  if (IsRegularFile(JoinPath(directory, name)) && name[0] != '.') return std::string(name);
  const std::vector<std::string> found = RegularFilesWhere(
      directory, [name](const std::string& entry) { return EqualNoCase(entry, name); }, 1);
  if (found.empty()) return std::nullopt;
  return found.front();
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
