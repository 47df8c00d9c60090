#include <unistd.h>

#include "platform/port_backends.hpp"
#include "platform/port_io.hpp"

namespace tw {

DescriptorPort::~DescriptorPort() { Close(); }

void DescriptorPort::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool DescriptorPort::EnsureOpen() {
  if (fault_ != 0) return false;
  if (fd_ < 0) fd_ = OpenDevice();
  if (fd_ < 0) fault_ = kStatusNoDevice;
  return fault_ == 0;
}

std::uint8_t DescriptorPort::Write(std::uint8_t byte) {
  if (!EnsureOpen()) return fault_;
  switch (WriteByte(fd_, byte, timeout_ms_, SendFlags())) {
    case WriteResult::Written: return kStatusReady;
    case WriteResult::TimedOut: fault_ = STATUS_TIMEOUT; break;
    case WriteResult::Failed: fault_ = STATUS_IO_ERROR; break;
  }
  return fault_;
}

std::uint8_t DescriptorPort::Reset() {
  Close();
  fault_ = 0;
  if (EnsureOpen()) ResetDevice(fd_);
  return Status();
}

std::uint8_t DescriptorPort::Status() {
  if (!EnsureOpen()) return fault_;
  return DeviceStatus(fd_);
}

}  // namespace tw
