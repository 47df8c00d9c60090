#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/exit_signal.hpp"
#include "platform/port_backends.hpp"
#include "platform/port_io.hpp"

namespace tw {

int PollUntil(pollfd& p, std::chrono::steady_clock::time_point deadline) {
  // The user's request to end the program ends the wait as if its time were up.
  if (exit_signal::Noted()) return 0;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  pollfd both[2] = {p, {exit_signal::WakeFd(), POLLIN, 0}};
  const int ready = ::poll(both, 2, left.count() > 0 ? static_cast<int>(left.count()) : 0);
  p.revents = both[0].revents;
  if (ready > 0 && both[0].revents == 0) return 0;  // only the exit request woke us
  return ready > 0 ? 1 : ready;
}

DescriptorPort::~DescriptorPort() {
  Close();
}

void DescriptorPort::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  wrote_ = false;
}

std::string DescriptorPort::TimeoutText() const {
  if (timeout_ms_ % 1000 == 0) return std::to_string(timeout_ms_ / 1000) + " s";
  return std::to_string(timeout_ms_) + " ms";
}

// Latches the error until the next reset. A reason the backend gave for it stays; otherwise
// the system's words for the error, or those of the status.
std::uint8_t DescriptorPort::Fail(std::uint8_t status, int error) {
  fault_ = status;
  if (!reason_.empty()) return fault_;
  if (status == kStatusTimeout)
    reason_ = "time-out: no byte taken within " + TimeoutText();
  else if (error != 0)
    reason_ = std::strerror(error);
  else
    reason_ = StatusReason(status);
  return fault_;
}

bool DescriptorPort::EnsureOpen() {
  if (fault_ != 0) return false;
  if (fd_ < 0) {
    reason_.clear();
    errno = 0;
    fd_ = OpenDevice();
    if (fd_ < 0) Fail(kStatusNoDevice, errno);
  }
  return fault_ == 0;
}

std::uint8_t DescriptorPort::Write(std::uint8_t byte) {
  if (!EnsureOpen()) return fault_;
  reason_.clear();
  if (const std::uint8_t gone = BeforeWrite(fd_); gone != 0) return Fail(gone, 0);
  errno = 0;
  const WriteResult result = WriteByte(fd_, byte, timeout_ms_, SendFlags());
  const int error = errno;
  switch (result) {
    case WriteResult::kWritten:
      wrote_ = true;
      return kStatusReady;
    case WriteResult::kTimedOut:
      return Fail(kStatusTimeout, 0);
    case WriteResult::kFailed:
      // A descriptor that polls in error leaves only the would-block of the write behind.
      return Fail(kStatusIoError, error == 0 || error == EAGAIN || error == EINTR ? EIO : error);
  }
  return Fail(kStatusIoError, EIO);
}

std::uint8_t DescriptorPort::Reset() {
  Close();
  fault_ = 0;
  reason_.clear();
  if (EnsureOpen()) ResetDevice(fd_);
  return Status();
}

std::uint8_t DescriptorPort::Status() {
  if (!EnsureOpen()) return fault_;
  reason_.clear();
  const std::uint8_t status = DeviceStatus(fd_);
  // A status error is the printer's state of the moment, not a fault of the port: the
  // reason follows it and goes when the printer is ready again.
  std::string words = StatusReason(status);
  if (words.empty())
    reason_.clear();
  else if (reason_.empty())
    reason_ = std::move(words);
  return status;
}

// A job without a byte has nothing to hand over; one whose bytes failed answers that.
std::uint8_t DescriptorPort::EndJob() {
  if (!wrote_) return kStatusReady;
  if (fault_ != 0) return fault_;
  wrote_ = false;
  reason_.clear();
  errno = 0;
  const std::uint8_t end = FinishJob(fd_);
  const int error = errno;
  if (end == kKeep) return kStatusReady;
  if (end == kClose) {
    Close();
    return kStatusReady;
  }
  return Fail(end, end == kStatusIoError ? error : 0);
}

}  // namespace tw
