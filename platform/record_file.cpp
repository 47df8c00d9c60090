#include "platform/record_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

namespace tw {
namespace {

constexpr std::string_view kTemporaryPrefix = ".tinweave-";
constexpr std::size_t kTemporarySuffix = 6;  // the XXXXXX of mkstemp
// A temporary file of ours this old belongs to a save that was killed: a save takes
// milliseconds.
constexpr std::time_t kStaleSeconds = 60;
constexpr int kMaxLinks = 40;  // as the kernel's own limit on a path

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAllAt(int fd, const unsigned char* data, std::size_t size) {
  off_t offset = 0;
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    offset += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string Join(const std::string& directory, std::string_view name) {
  std::string path = directory;
  path += '/';
  path += name;
  return path;
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path finally names, symbolic links followed (the last one may lead nowhere
// yet: the write creates its target). Nothing for a loop of links.
std::optional<std::string> FollowLinks(std::string path) {
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
    const std::string link(target.data(), static_cast<std::size_t>(n));
    path = link.starts_with('/') ? link : Join(DirectoryOf(path), link);
  }
  return std::nullopt;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Opens a file of any kind without waiting on it (a FIFO without a writer, a terminal)
// and keeps it only when it is a regular file.
int OpenRegular(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

bool IsOurStaleTemporary(const std::string& directory, const std::string& name) {
  if (!name.starts_with(kTemporaryPrefix) ||
      name.size() != kTemporaryPrefix.size() + kTemporarySuffix)
    return false;
  struct stat info {};
  if (::lstat(Join(directory, name).c_str(), &info) != 0) return false;
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
         info.st_mtime + kStaleSeconds < std::time(nullptr);
}

// Temporary files left by saves that were killed before their rename (where the file
// system could not keep them nameless) are removed the next time the directory is written.
void RemoveStaleTemporaries(const std::string& directory) {
  DIR* stream = ::opendir(directory.c_str());
  if (stream == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(stream))
    if (IsOurStaleTemporary(directory, entry->d_name)) stale.emplace_back(entry->d_name);
  ::closedir(stream);
  for (const std::string& name : stale) ::unlink(Join(directory, name).c_str());
}

// A fresh name for the temporary file in the directory (not created).
std::string TemporaryName(const std::string& directory, unsigned attempt) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  unsigned long value = static_cast<unsigned long>(now.tv_nsec) ^
                        (static_cast<unsigned long>(::getpid()) << 12) ^ (attempt * 7919UL);
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name(kTemporaryPrefix);
  for (std::size_t i = 0; i < kTemporarySuffix; ++i) {
    name.push_back(kLetters[value % 62]);
    value /= 62;
  }
  return Join(directory, name);
}

bool WriteAndSync(int fd, const void* data, std::size_t size, mode_t mode) {
  // The file gets the old file's mode (best effort: some file systems have no modes).
  (void)::fchmod(fd, mode);
  return WriteAll(fd, static_cast<const unsigned char*>(data), size) && ::fsync(fd) == 0;
}

// Writes the record into a file that has no name until it is whole, so that a save
// killed half-way leaves nothing behind; then gives it a temporary name. Empty when the
// file system cannot do that; `created` tells whether a file could be made at all.
std::string WriteNameless(const std::string& directory, const void* data, std::size_t size,
                          mode_t mode, bool& created, bool& failed) {
  const int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0) return {};
  created = true;
  std::string temporary;
  if (!WriteAndSync(fd, data, size, mode)) {
    failed = true;
  } else {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (unsigned attempt = 0; attempt < 100 && temporary.empty(); ++attempt) {
      std::string name = TemporaryName(directory, attempt);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        temporary = std::move(name);
      else if (errno != EEXIST)
        break;
    }
  }
  ::close(fd);
  return temporary;
}

// The classic way: a named temporary file from the start.
std::string WriteNamed(const std::string& directory, const void* data, std::size_t size,
                       mode_t mode, bool& created, bool& failed) {
  std::string temporary = Join(directory, kTemporaryPrefix);
  temporary += "XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return {};
  created = true;
  bool ok = WriteAndSync(fd, data, size, mode);
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temporary.c_str());
    failed = true;
    return {};
  }
  return temporary;
}

// Where no new file can be made (a directory shared with others), the record is written
// over the old one: one write from the start and never emptied first, so that no reader
// ever finds it empty or short.
bool OverwriteInPlace(const std::string& target, const void* data, std::size_t size) {
  const int fd = OpenRegular(target, O_WRONLY);
  if (fd < 0) return false;
  bool ok = WriteAllAt(fd, static_cast<const unsigned char*>(data), size);
  struct stat info {};
  if (ok && ::fstat(fd, &info) == 0 && info.st_size > static_cast<off_t>(size))
    ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  return ok;
}

}  // namespace

bool ReadRecordFile(const std::string& path, void* into, std::size_t size) {
  const int fd = OpenRegular(path, O_RDONLY);
  if (fd < 0) return false;
  std::vector<unsigned char> scratch(size);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, scratch.data() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got != size) return false;
  std::memcpy(into, scratch.data(), size);
  return true;
}

bool ReplaceRecordFile(const std::string& path, const void* data, std::size_t size) {
  const std::optional<std::string> followed = FollowLinks(path);
  if (!followed) return false;
  const std::string& target = *followed;
  struct stat info {};
  const bool exists = ::lstat(target.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return false;
  const mode_t mode = exists ? (info.st_mode & 07777) : NewFileMode();
  const std::string directory = DirectoryOf(target);
  RemoveStaleTemporaries(directory);

  bool created = false;
  bool failed = false;
  std::string temporary = WriteNameless(directory, data, size, mode, created, failed);
  if (temporary.empty() && !failed)
    temporary = WriteNamed(directory, data, size, mode, created, failed);
  if (!created) return exists && OverwriteInPlace(target, data, size);
  if (temporary.empty()) return false;
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dir_fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return true;
}

Status RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return Ok();
  return Failure{path, std::strerror(errno)};
}

std::FILE* CreateRegularFile(const std::string& path) {
  const int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_NOFOLLOW);
  if (fd < 0) return nullptr;
  // Emptied only now that it is known to be a regular file of its own.
  if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) ::close(fd);
  return file;
}

}  // namespace tw
