#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/directory.hpp"
#include "platform/port_backends.hpp"
#include "platform/printer_port.hpp"

namespace tw {
namespace {

constexpr int kDefaultSocketPort = 9100;

// socket://HOST[:PORT]; an IPv6 address is written in brackets. Empty host or a port
// outside 1..65535 is no address.
std::unique_ptr<PrinterPort> SocketFromAddress(std::string_view address, int timeout_ms) {
  std::string_view host = address;
  std::string_view port_text;
  if (!address.empty() && address.front() == '[') {
    const auto close = address.find(']');
    if (close == std::string_view::npos) return MakeDeadPort();
    host = address.substr(1, close - 1);
    const std::string_view rest = address.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return MakeDeadPort();
      port_text = rest.substr(1);
      if (port_text.empty()) return MakeDeadPort();
    }
  } else if (const auto colon = address.rfind(':'); colon != std::string_view::npos) {
    host = address.substr(0, colon);
    port_text = address.substr(colon + 1);
    if (port_text.empty()) return MakeDeadPort();
  }
  if (!host.empty() && host.back() == '/') host.remove_suffix(1);
  if (host.empty() || host.find('/') != std::string_view::npos) return MakeDeadPort();

  int port = kDefaultSocketPort;
  if (!port_text.empty()) {
    const auto [end, error] = std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
    if (error != std::errc{} || end != port_text.data() + port_text.size() || port < 1 ||
        port > 65535)
      return MakeDeadPort();
  }
  return MakeSocketPort(std::string(host), port, timeout_ms);
}

class SystemPrinterService final : public PrinterService {
 public:
  explicit SystemPrinterService(int timeout_ms) : timeout_ms_(timeout_ms) {}

  std::uint8_t Print(int printer, std::uint8_t byte) override {
    PrinterPort* port = Port(printer);
    return port ? port->Write(byte) : kStatusNoDevice;
  }
  std::uint8_t Initialize(int printer) override {
    PrinterPort* port = Port(printer);
    return port ? port->Reset() : kStatusNoDevice;
  }
  std::uint8_t Status(int printer) override {
    PrinterPort* port = Port(printer);
    return port ? port->Status() : kStatusNoDevice;
  }

 private:
  PrinterPort* Port(int printer) {
    if (printer < 0 || printer >= static_cast<int>(ports_.size())) return nullptr;
    auto& port = ports_[static_cast<std::size_t>(printer)];
    if (!port) {
      const std::string variable = "TINWEAVE_LPT" + std::to_string(printer + 1);
      const std::string value =
          Environment(variable.c_str()).value_or("/dev/lp" + std::to_string(printer));
      port = OpenPrinterPort(value, timeout_ms_);
    }
    return port.get();
  }

  int timeout_ms_;
  std::array<std::unique_ptr<PrinterPort>, 3> ports_;
};

}  // namespace

std::unique_ptr<PrinterPort> OpenPrinterPort(const std::string& value, int timeout_ms) {
  const std::string_view v = value;
  if (v.starts_with("socket://")) return SocketFromAddress(v.substr(9), timeout_ms);
  if (v.starts_with("file:")) {
    const std::string_view path = v.substr(5);
    return path.empty() ? MakeDeadPort() : MakeFilePort(std::string(path), timeout_ms);
  }
  if (v.starts_with("/")) return MakeDevicePort(value, timeout_ms);
  return MakeDeadPort();
}

std::unique_ptr<PrinterService> MakeSystemPrinterService(int timeout_ms) {
  return std::make_unique<SystemPrinterService>(timeout_ms);
}

}  // namespace tw
