#include "app/cli_ports.hpp"

#include <cerrno>
#include <cstring>

#include "platform/directory.hpp"
#include "platform/port_backends.hpp"
#include "printer/code_tables.hpp"
#include "printer/records.hpp"
#include "render/render_module.hpp"

namespace tw {
namespace {

class StreamPort final : public PrinterPort {
 public:
  StreamPort(std::FILE* stream, std::string name) : stream_(stream), name_(std::move(name)) {}

  std::uint8_t Write(std::uint8_t byte) override {
    if (status_ == kStatusReady && std::fputc(byte, stream_) == EOF) Fail();
    return status_;
  }
  std::uint8_t Reset() override { return status_; }
  std::uint8_t Status() override { return status_; }
  std::string Reason() const override { return reason_; }
  bool ResetsPrinter() const override { return false; }
  std::uint8_t EndJob() override {
    if (status_ == kStatusReady && std::fflush(stream_) != 0) Fail();
    return status_;
  }

 private:
  void Fail() {
    status_ = STATUS_IO_ERROR;
    reason_ = std::strerror(errno);
  }

  std::FILE* stream_;
  std::string name_;
  std::uint8_t status_ = kStatusReady;
  std::string reason_;
};

}  // namespace

namespace cli {

std::string PortBinding(int port) {
  const std::string variable = "TINWEAVE_LPT" + std::to_string(port + 1);
  return Environment(variable.c_str()).value_or("/dev/lp" + std::to_string(port));
}

std::unique_ptr<PrinterPort> OpenBinding(const std::string& binding, int timeout_ms,
                                         const std::int16_t* emulation,
                                         const ConfigRecord* config) {
  return OpenPrinterPort(binding, timeout_ms,
                         {{"preview:", render::LoadedPreviewPortFactory(emulation, config)}});
}

std::unique_ptr<PrinterPort> MakeStreamPort(std::FILE* stream, std::string name) {
  return std::make_unique<StreamPort>(stream, std::move(name));
}

}  // namespace cli
}  // namespace tw
