/*
 * Routes each call for printer number N to a port opened from that number's binding and kept for
 * the life of the service. Print, Initialize, Status and EndJob answer kStatusNoDevice for a
 * number with no port, Reason answers "no such port", and BeginJob then does nothing.
 */
#include <signal.h>

#include <array>
#include <string>
#include <utility>

#include "platform/port_binding.hpp"
#include "platform/printer_port.hpp"

namespace tw {
namespace {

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
  std::string Binding(int printer) override { return BindingText(printer); }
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
  // Nullptr for a number outside ports_. The first call for a number opens its port from the bound
  // value, with the stored timeout and factories. Later calls reuse that port, and a null result
  // is tried again on the next call.
  PrinterPort* Port(int printer) {
    if (printer < 0 || printer >= static_cast<int>(ports_.size())) return nullptr;
    auto& port = ports_[static_cast<std::size_t>(printer)];
    if (!port) port = OpenPrinterPort(BoundValue(printer), timeout_ms_, extra_);
    return port.get();
  }

  int timeout_ms_;
  PortFactories extra_;
  std::array<std::unique_ptr<PrinterPort>, kPortCount> ports_;
};

}  // namespace

void IgnoreBrokenPipeSignal() {
  // Applies to the whole process: a write to a reader that went away then fails with EPIPE instead
  // of ending the program.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
}

std::unique_ptr<PrinterService> MakeSystemPrinterService(int timeout_ms, PortFactories extra) {
  return std::make_unique<SystemPrinterService>(timeout_ms, std::move(extra));
}

}  // namespace tw
