// file:PATH — bytes appended to a file, for a printer behind a queue or no printer at all.
#include <fcntl.h>

#include "platform/port_backends.hpp"

namespace tw {
namespace {

class FilePort final : public DescriptorPort {
 public:
  FilePort(std::string path, int timeout_ms) : DescriptorPort(timeout_ms), path_(std::move(path)) {}

 protected:
  int OpenDevice() override {
    // Non-blocking, so that a FIFO without a reader fails instead of hanging.
    return ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  }

 private:
  std::string path_;
};

class DeadPort final : public PrinterPort {
 public:
  std::uint8_t Write(std::uint8_t) override { return kStatusNoDevice; }
  std::uint8_t Reset() override { return kStatusNoDevice; }
  std::uint8_t Status() override { return kStatusNoDevice; }
};

}  // namespace

std::unique_ptr<PrinterPort> MakeFilePort(const std::string& path, int timeout_ms) {
  return std::make_unique<FilePort>(path, timeout_ms);
}

std::unique_ptr<PrinterPort> MakeDeadPort() { return std::make_unique<DeadPort>(); }

}  // namespace tw
