// Writing one byte to a non-blocking descriptor before a deadline; shared by the port
// backends so that no write can hold the program without end.
#pragma once

#include <cstdint>

namespace tw {

enum class WriteResult { kWritten, kTimedOut, kFailed };

// send_flags != 0 uses send() with those flags (sockets); otherwise write().
WriteResult WriteByte(int fd, std::uint8_t byte, int timeout_ms, int send_flags = 0);

}  // namespace tw
