// Files read and written as a stream, for the commands that take a job of any length:
// input read in pieces as it arrives; output written beside its name and renamed over it
// when complete, so that a run killed half-way leaves the old file whole. Only regular
// files are taken (and "-" for standard input or output); a FIFO, a device or a directory
// is refused at once, before anything waits on it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/result.hpp"

namespace tw {

class InputStream {
 public:
  // A regular file, or standard input for "-".
  static Result<InputStream> Open(const std::string& path);
  // A descriptor opened by someone else, read from where it stands; not closed here.
  static InputStream Borrow(int fd);

  InputStream(InputStream&& other) noexcept;
  InputStream& operator=(InputStream&& other) noexcept;
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;
  ~InputStream();

  // Up to `size` bytes; 0 at the end.
  Result<std::size_t> Read(char* into, std::size_t size);
  int descriptor() const { return fd_; }
  const std::string& name() const { return name_; }

 private:
  InputStream(int fd, bool owned, std::string name)
      : fd_(fd), owned_(owned), name_(std::move(name)) {}
  int fd_ = -1;
  bool owned_ = false;
  std::string name_;
};

// How a name that is a symbolic link is written.
enum class LinkRule {
  kFollow,   // the file the user named: its target is replaced, the link stays
  kReplace,  // a file the program names itself: the link is replaced, never written through
};

// Whether a replacing file is synced to the disk before it takes the name.
enum class Durability {
  kSynced,      // a file only the program holds (a setting): it survives a power cut too
  kDrawnAgain,  // output the program can make again from its input: the rename alone
                // keeps the old file whole if the run is killed, without the wait
};

class ReplacingFile {
 public:
  // Makes the file that will replace `path`, beside it (beside the link's target with
  // kFollow). Fails when `path` is there and is not a regular file (nor, with kReplace, a
  // link), or when no file can be made in its directory.
  static Result<ReplacingFile> Create(const std::string& path, LinkRule rule,
                                      Durability durability = Durability::kSynced);

  ReplacingFile(ReplacingFile&& other) noexcept;
  ReplacingFile& operator=(ReplacingFile&& other) noexcept;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  // A file never committed is removed: the old one stays as it was.
  ~ReplacingFile();

  Status Write(const void* data, std::size_t size);
  // Renamed over the name (synced first unless drawn again); the file keeps the mode of
  // the one it replaces.
  Status Commit();
  const std::string& path() const { return path_; }

 private:
  ReplacingFile(int fd, std::string temporary, std::string target, std::string path,
                Durability durability)
      : fd_(fd),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        path_(std::move(path)),
        durability_(durability) {}
  void Discard();

  int fd_ = -1;
  std::string temporary_;
  std::string target_;  // what the rename replaces
  std::string path_;    // the name as given
  Durability durability_ = Durability::kSynced;
};

// Fails at once when `path` is there and is not a regular file (a link is followed).
Status CheckRegularOrAbsent(const std::string& path);

// Whether a file can be made in the directory `path` would be written in.
Status CheckDirectoryWritable(const std::string& path);

// All of it to standard output, however the pipe takes it.
Status WriteStandardOutput(const void* data, std::size_t size);

}  // namespace tw
