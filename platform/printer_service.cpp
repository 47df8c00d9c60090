#include <signal.h>

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/directory.hpp"
#include "platform/port_backends.hpp"
#include "platform/port_cups.hpp"
#include "platform/printer_port.hpp"

namespace tw {
namespace {

constexpr int kDefaultSocketPort = 9100;
constexpr const char* kBadSocket = "cannot parse the binding (socket://HOST[:PORT])";

// socket://HOST[:PORT]; an IPv6 address is written in brackets. Empty host or a port
// outside 1..65535 is no address.
std::unique_ptr<PrinterPort> SocketFromAddress(std::string_view address, int timeout_ms) {
  std::string_view host = address;
  std::string_view port_text;
  if (!address.empty() && address.front() == '[') {
    const auto close = address.find(']');
    if (close == std::string_view::npos) return MakeDeadPort(kBadSocket);
    host = address.substr(1, close - 1);
    const std::string_view rest = address.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return MakeDeadPort(kBadSocket);
      port_text = rest.substr(1);
      if (port_text.empty()) return MakeDeadPort(kBadSocket);
    }
  } else if (const auto colon = address.rfind(':'); colon != std::string_view::npos) {
    host = address.substr(0, colon);
    port_text = address.substr(colon + 1);
    if (port_text.empty()) return MakeDeadPort(kBadSocket);
  }
  if (!host.empty() && host.back() == '/') host.remove_suffix(1);
  if (host.empty() || host.find('/') != std::string_view::npos) return MakeDeadPort(kBadSocket);

  int port = kDefaultSocketPort;
  if (!port_text.empty()) {
    const auto [end, error] =
        std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
    if (error != std::errc{} || end != port_text.data() + port_text.size() || port < 1 ||
        port > 65535)
      return MakeDeadPort(kBadSocket);
  }
  return MakeSocketPort(std::string(host), port, timeout_ms);
}

// A binding without a reset line (socket://, cups:) may name the bytes of a software reset:
// "?reset=27,64" sends ESC @ each time the port is initialised.
class SoftResetPort final : public PrinterPort {
 public:
  SoftResetPort(std::unique_ptr<PrinterPort> port, std::vector<std::uint8_t> bytes)
      : port_(std::move(port)), bytes_(std::move(bytes)) {}

  std::uint8_t Write(std::uint8_t byte) override { return port_->Write(byte); }
  std::uint8_t Reset() override {
    const std::uint8_t status = port_->Reset();
    if (status & (STATUS_IO_ERROR | STATUS_TIMEOUT)) return status;
    for (const std::uint8_t byte : bytes_)
      if (const std::uint8_t s = port_->Write(byte); s & (STATUS_IO_ERROR | STATUS_TIMEOUT))
        return s;
    return port_->Status();
  }
  std::uint8_t Status() override { return port_->Status(); }
  std::string Reason() const override { return port_->Reason(); }
  void BeginJob(const std::string& title) override { port_->BeginJob(title); }
  std::uint8_t EndJob() override { return port_->EndJob(); }
  bool ResetsPrinter() const override { return true; }  // the reset bytes do

 private:
  std::unique_ptr<PrinterPort> port_;
  std::vector<std::uint8_t> bytes_;
};

// "B,B,..." with each B a decimal byte; false for anything else, an empty list included.
bool ParseResetBytes(std::string_view text, std::vector<std::uint8_t>& bytes) {
  for (;;) {
    const auto comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    int value = -1;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (item.empty() || error != std::errc{} || end != item.data() + item.size() || value < 0 ||
        value > 255)
      return false;
    bytes.push_back(static_cast<std::uint8_t>(value));
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

std::unique_ptr<PrinterPort> OpenResetlessPort(std::string_view value, int timeout_ms) {
  std::vector<std::uint8_t> reset;
  constexpr std::string_view kResetOption = "?reset=";
  if (const auto at = value.rfind(kResetOption); at != std::string_view::npos) {
    if (!ParseResetBytes(value.substr(at + kResetOption.size()), reset)) return MakeDeadPort();
    value = value.substr(0, at);
  }
  auto port = value.starts_with("cups:") ? MakeCupsPort(std::string(value.substr(5)), timeout_ms)
                                         : SocketFromAddress(value.substr(9), timeout_ms);
  if (reset.empty()) return port;
  return std::make_unique<SoftResetPort>(std::move(port), std::move(reset));
}

class SystemPrinterService final : public PrinterService {
 public:
  SystemPrinterService(int timeout_ms, PortFactories extra)
      : timeout_ms_(timeout_ms), extra_(std::move(extra)) {}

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
  std::string Binding(int printer) override {
    if (printer < 0 || printer >= static_cast<int>(ports_.size()))
      return "port " + std::to_string(printer);
    return "LPT" + std::to_string(printer + 1) + " = " + BoundValue(printer);
  }
  std::string Reason(int printer) override {
    PrinterPort* port = Port(printer);
    return port ? port->Reason() : std::string("no such port");
  }
  void BeginJob(int printer, const std::string& title) override {
    if (PrinterPort* port = Port(printer)) port->BeginJob(title);
  }
  std::uint8_t EndJob(int printer) override {
    PrinterPort* port = Port(printer);
    return port ? port->EndJob() : kStatusNoDevice;
  }

 private:
  PrinterPort* Port(int printer) {
    if (printer < 0 || printer >= static_cast<int>(ports_.size())) return nullptr;
    auto& port = ports_[static_cast<std::size_t>(printer)];
    if (!port) port = OpenPrinterPort(BoundValue(printer), timeout_ms_, extra_);
    return port.get();
  }

  // The value of TINWEAVE_LPTn, or the device it means when unset.
  static std::string BoundValue(int printer) {
    const std::string variable = "TINWEAVE_LPT" + std::to_string(printer + 1);
    return Environment(variable.c_str()).value_or("/dev/lp" + std::to_string(printer));
  }

  int timeout_ms_;
  PortFactories extra_;
  std::array<std::unique_ptr<PrinterPort>, 3> ports_;
};

}  // namespace

std::string StatusReason(std::uint8_t status) {
  if (status & STATUS_PAPER_OUT) return "out of paper";
  if (status & STATUS_TIMEOUT) return "time-out";
  if ((status & STATUS_NOT_BUSY) && !(status & STATUS_SELECTED)) return "off-line";
  if (status & STATUS_IO_ERROR) return "the printer reports an error";
  return {};
}

void IgnoreBrokenPipeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
}

std::unique_ptr<PrinterPort> OpenPrinterPort(const std::string& value, int timeout_ms,
                                             const PortFactories& extra) {
  IgnoreBrokenPipeSignal();
  const std::string_view v = value;
  for (const auto& [prefix, make] : extra)
    if (v.starts_with(prefix)) return make(value.substr(prefix.size()), timeout_ms);
  if (v.starts_with("socket://") || v.starts_with("cups:")) return OpenResetlessPort(v, timeout_ms);
  if (v.starts_with("file:")) {
    const std::string_view path = v.substr(5);
    return path.empty() ? MakeDeadPort("cannot parse the binding (file:PATH)")
                        : MakeFilePort(std::string(path), timeout_ms);
  }
  if (v.starts_with("/")) return MakeDevicePort(value, timeout_ms);
  return MakeDeadPort();
}

std::unique_ptr<PrinterService> MakeSystemPrinterService(int timeout_ms, PortFactories extra) {
  return std::make_unique<SystemPrinterService>(timeout_ms, std::move(extra));
}

}  // namespace tw
