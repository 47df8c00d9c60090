/*
 * Wraps POSIX descriptors for the streamed commands. InputStream reads a regular file or standard
 * input in pieces, and while an exit-signal wake descriptor exists it polls that descriptor too,
 * so a request to stop ends a blocked read as an "interrupted" failure. ReplacingFile writes into
 * a new hidden file beside the target; Commit optionally syncs it, closes it and renames it over
 * the target. The destructor, and any failed Commit step, unlinks that file, so the old file stays
 * whole. Each failure carries the name as given and the strerror text.
 */
#include "platform/stream_files.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include "platform/exit_signal.hpp"

namespace tw {
namespace {

std::string Why(int error) {
  return std::strerror(error);
}

// Worked values: "a/b/c" gives "a/b", "/x" gives "/", and "x" with no slash gives ".".
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Why a file that is there cannot be read or replaced as a file.
std::string NotAFile(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "is a directory";
  return "not a regular file";
}

// The name a symbolic link leads to, relative names taken from the link's directory.
std::string Target(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char buffer[PATH_MAX];
    // One byte is kept back from PATH_MAX; an empty or failed readlink returns the link's own
    // name.
    const ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) return current;
    const std::string link(buffer, static_cast<std::size_t>(n));
    current = link.front() == '/' ? link : DirectoryOf(current).append("/").append(link);
  }
  return current;
}

}  // namespace

Result<InputStream> InputStream::Open(const std::string& path) {
  // Descriptor 0 is not owned, so neither the destructor nor a move-assignment ever closes
  // standard input.
  if (path == "-") return InputStream(0, false, "standard input");
  // Without O_NONBLOCK, opening a FIFO waits for a writer; the file is looked at first.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failure{path, Why(errno)};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const std::string why = S_ISREG(st.st_mode) ? Why(errno) : NotAFile(st);
    ::close(fd);
    return Failure{path, why};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return InputStream(fd, true, path);
}

InputStream InputStream::Borrow(int fd) {
  return InputStream(fd, false, fd == 0 ? "standard input" : "input");
}

// The source is left with -1 and not owned, so its destructor closes nothing.
InputStream::InputStream(InputStream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      owned_(std::exchange(other.owned_, false)),
      name_(std::move(other.name_)) {}

InputStream& InputStream::operator=(InputStream&& other) noexcept {
  if (this != &other) {
    // The descriptor this stream owned is closed before it takes over the other's.
    if (owned_ && fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    owned_ = std::exchange(other.owned_, false);
    name_ = std::move(other.name_);
  }
  return *this;
}

InputStream::~InputStream() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

Result<std::size_t> InputStream::Read(char* into, std::size_t size) {
  for (;;) {
    // Where the user's request to end is watched for, it ends a wait for input too.
    const int wake = exit_signal::WakeFd();
    if (wake >= 0) {
      pollfd fds[2] = {{fd_, POLLIN, 0}, {wake, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return Failure{name_, Why(errno)};
      }
      if ((fds[1].revents & POLLIN) != 0) return Failure{name_, "interrupted"};
    }
    const ssize_t n = ::read(fd_, into, size);
    // A count of 0 is end of input; EINTR from poll or read starts the loop again.
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return Failure{name_, Why(errno)};
  }
}

Status CheckRegularOrAbsent(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link whose target does not exist yet counts as absent and passes.
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return Ok();  // absent, or a link to a file still to be made
    return Failure{path, Why(errno)};
  }
  if (!S_ISREG(st.st_mode)) return Failure{path, NotAFile(st)};
  return Ok();
}

Status CheckDirectoryWritable(const std::string& path) {
  // The directory checked is that of the link's final target, which is where kFollow creates the
  // temporary file; it needs both write and search permission.
  const std::string directory = DirectoryOf(Target(path));
  struct stat st {};
  if (::stat(directory.c_str(), &st) != 0)
    return Failure{path, "cannot write in " + directory + ": " + Why(errno)};
  if (!S_ISDIR(st.st_mode)) return Failure{path, directory + " is not a directory"};
  if (::access(directory.c_str(), W_OK | X_OK) != 0)
    return Failure{path, "cannot write in " + directory + ": " + Why(errno)};
  return Ok();
}

Result<ReplacingFile> ReplacingFile::Create(const std::string& path, LinkRule rule,
                                            Durability durability) {
  // With kFollow the chain of links is resolved first. lstat then sees the real file, and the
  // rename replaces the file while the links stay.
  const std::string target = rule == LinkRule::kFollow ? Target(path) : path;
  struct stat st {};
  bool existing = false;
  if (::lstat(target.c_str(), &st) == 0) {
    existing = true;
    const bool link = S_ISLNK(st.st_mode) && rule == LinkRule::kReplace;
    // With kReplace a link passes the check, and the rename later puts a regular file in the
    // link's place.
    if (!S_ISREG(st.st_mode) && !link) return Failure{path, NotAFile(st)};
  }
  // Beside the target, so that the rename stays on one file system; a name no other
  // run picks, made only if it is not there.
  const std::string directory = DirectoryOf(target);
  std::random_device seed;
  std::mt19937 pick(seed());
  const std::string base =
      target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
  // The name has the form "dir/.base.N.part" with N below 1000000. O_EXCL with O_NOFOLLOW makes
  // open fail on an existing name, so a name taken by another run is retried, up to 100 times.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temporary = directory;
    temporary.append("/.").append(base).append(".");
    temporary.append(std::to_string(pick() % 1000000)).append(".part");
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Failure{path, Why(errno)};
    }
    // The new file takes the mode of the one it replaces.
    if (existing && S_ISREG(st.st_mode)) (void)::fchmod(fd, st.st_mode & 07777);
    return ReplacingFile(fd, temporary, target, path, durability);
  }
  return Failure{path, "no temporary file can be made beside it"};
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      temporary_(std::move(other.temporary_)),
      target_(std::move(other.target_)),
      path_(std::move(other.path_)),
      durability_(other.durability_) {
  // The moved-from string is cleared explicitly so the source's Discard cannot unlink the file
  // this object now holds.
  other.temporary_.clear();
}

ReplacingFile& ReplacingFile::operator=(ReplacingFile&& other) noexcept {
  if (this != &other) {
    // An uncommitted file this object already held is removed before the other's is taken.
    Discard();
    fd_ = std::exchange(other.fd_, -1);
    temporary_ = std::move(other.temporary_);
    other.temporary_.clear();
    target_ = std::move(other.target_);
    path_ = std::move(other.path_);
    durability_ = other.durability_;
  }
  return *this;
}

ReplacingFile::~ReplacingFile() {
  Discard();
}

// Can be called any number of times; after the first call fd_ is -1 and temporary_ is empty, so
// nothing is closed or unlinked twice.
void ReplacingFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

Status ReplacingFile::Write(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  // write may take fewer bytes than asked, so the loop goes on from where it stopped; EINTR
  // retries the same piece.
  while (size > 0) {
    const ssize_t n = ::write(fd_, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure{path_, Why(errno)};
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return Ok();
}

Status ReplacingFile::Commit() {
  // kDrawnAgain skips fsync; fd_ is swapped to -1 before close so Discard does not close it a
  // second time.
  const bool synced = durability_ == Durability::kDrawnAgain || ::fsync(fd_) == 0;
  if (!synced || ::close(std::exchange(fd_, -1)) != 0) {
    // errno is copied before Discard, whose unlink could change it.
    const std::string why = Why(errno);
    Discard();
    return Failure{path_, why};
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const std::string why = Why(errno);
    // A failed rename leaves the target untouched, and the temporary file is removed.
    Discard();
    return Failure{path_, why};
  }
  // Emptying the name makes the destructor's Discard do nothing to the file that now has the
  // target's name.
  temporary_.clear();
  return Ok();
}

Status WriteStandardOutput(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // The same loop as Write, on descriptor 1; a pipe that takes part of the data gets the rest on
    // the next turn.
    const ssize_t n = ::write(1, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure{"standard output", Why(errno)};
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return Ok();
}

}  // namespace tw
