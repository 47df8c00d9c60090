// Whole-record file input and output. A record is read into the caller's buffer only when
// all its bytes could be read; a record is written to a temporary file beside the target,
// synced, and renamed over it, so a failed write never leaves a short or empty file.
// Only regular files are ever read or written: a FIFO, a device or a directory in a file's
// place counts as a file that cannot be opened, and nothing here waits on one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/result.hpp"

namespace tw {

// True when the first `size` bytes of the regular file were read into `into`; later bytes
// are not read. On failure `into` is unchanged.
[[nodiscard]] bool ReadRecordFile(const std::string& path, void* into, std::size_t size);

// True when the file now holds exactly these bytes. A symbolic link stays in place and its
// target is written. Where no temporary file can be made beside the target but the target
// itself may be written, the record is written over it in place. On failure the old file,
// if any, is left as it was (in place: as far as the system allows).
[[nodiscard]] bool ReplaceRecordFile(const std::string& path, const void* data, std::size_t size);

// Deletes a file; the failure names it and says why, in the system's words.
[[nodiscard]] Status RemoveFile(const std::string& path);

// Creates or empties a regular file and opens it for writing; never through a symbolic
// link, and never anything but a regular file. Null when that cannot be done.
std::FILE* CreateRegularFile(const std::string& path);

}  // namespace tw
