// Whole-record file input and output. A record is read into the caller's buffer only when
// all its bytes could be read; a record is written to a temporary file beside the target,
// synced, and renamed over it, so a failed write never leaves a short or empty file.
#pragma once

#include <cstddef>
#include <string>

namespace tw {

// True when the first `size` bytes of the file were read into `into`; later bytes are
// not read. On failure `into` is unchanged.
bool ReadRecordFile(const std::string& path, void* into, std::size_t size);

// True when the file now holds exactly these bytes. On failure the old file, if any, is
// left as it was.
bool ReplaceRecordFile(const std::string& path, const void* data, std::size_t size);

}  // namespace tw
