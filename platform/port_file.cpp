// file:PATH — bytes appended to a file, for a printer behind a queue or no printer at all.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>

#include "platform/port_backends.hpp"

namespace tw {
namespace {

class FilePort final : public DescriptorPort {
 public:
  FilePort(std::string path, int timeout_ms) : DescriptorPort(timeout_ms), path_(std::move(path)) {}
  bool ResetsPrinter() const override { return false; }

 protected:
  int OpenDevice() override {
    // Non-blocking, so that a FIFO without a reader fails instead of hanging.
    const int fd =
        ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd >= 0) return fd;
    const int error = errno;
    struct stat info {};
    if (error == ENXIO && ::stat(path_.c_str(), &info) == 0 && S_ISFIFO(info.st_mode))
      SetReason("no program reads the FIFO");
    else
      SetReason(std::strerror(error));
    return -1;
  }

  // Bytes in a FIFO are not taken until its reader reads them: a reader that goes away
  // first drops them, though every write went through. The job is handed over once the
  // FIFO is empty.
  std::uint8_t FinishJob(int fd) override {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) return kKeep;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms());
    for (;;) {
      int unread = 0;
      if (::ioctl(fd, FIONREAD, &unread) != 0 || unread == 0) return kKeep;
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 0) == 1 && (p.revents & POLLERR)) {
        SetReason("the reader went away before it took every byte");
        return kStatusIoError;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        SetReason("time-out: the reader took no more bytes within " + TimeoutText());
        return kStatusTimeout;
      }
      pollfd pause{-1, 0, 0};
      (void)PollUntil(pause, std::min(deadline, std::chrono::steady_clock::now() +
                                                    std::chrono::milliseconds(10)));
    }
  }

 private:
  std::string path_;
};

class DeadPort final : public PrinterPort {
 public:
  explicit DeadPort(std::string reason) : reason_(std::move(reason)) {}
  std::uint8_t Write(std::uint8_t) override { return kStatusNoDevice; }
  std::uint8_t Reset() override { return kStatusNoDevice; }
  std::uint8_t Status() override { return kStatusNoDevice; }
  std::string Reason() const override { return reason_; }
  bool ResetsPrinter() const override { return false; }

 private:
  std::string reason_;
};

}  // namespace

std::unique_ptr<PrinterPort> MakeFilePort(const std::string& path, int timeout_ms) {
  return std::make_unique<FilePort>(path, timeout_ms);
}

std::unique_ptr<PrinterPort> MakeDeadPort(std::string reason) {
  return std::make_unique<DeadPort>(std::move(reason));
}

}  // namespace tw
