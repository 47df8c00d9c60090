// The one port a command prints through: --port (LPT1..LPT3 or a binding as TINWEAVE_LPTn
// takes it), -P (a print queue, as lp and lpr name one), the setup's own port, or a file or
// standard output for -o.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/clock.hpp"
#include "platform/printer_port.hpp"
#include "platform/result.hpp"
#include "printer/records.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace tw::cli {

// What the command line says about the port.
struct PortChoice {
  std::string port;           // --port: LPT1..LPT3 or a binding; empty when not given
  std::string queue;          // -P QUEUE
  bool queue_chosen = false;  // -P, with or without a queue
};

// Adds --port and -P/--printer (which exclude each other, and `output` when given) to a
// command. The port is checked as the line is parsed: one that cannot be understood is a
// usage error, not a port that fails.
void AddPortOptions(CLI::App& command, PortChoice& choice, CLI::Option* output = nullptr);

struct ChosenPort {
  int number = 0;       // the printer number the printer code addresses
  std::string binding;  // what is opened
  std::string name;     // how messages name it: "LPT2 = /dev/lp1", "cups:dm"
};
// The port of a command line: --port, -P (its queue, else $PRINTER, $LPDEST, else the print
// system's default destination), or else the setup's port, which must be LPT1..LPT3.
Result<ChosenPort> ChoosePort(const PortChoice& choice, std::int16_t setup_port);

// Opens a binding; cups: and preview: load their modules for it. A preview's printer reads
// with *emulation and, for CUSTOM, the codes of `config` (the built-in codes without one);
// both must outlive the port.
std::unique_ptr<PrinterPort> OpenBinding(const std::string& binding, int timeout_ms,
                                         const std::int16_t* emulation,
                                         const ConfigRecord* config = nullptr);

// Bytes to an open stream, with no initialisation. The stream is flushed at the end of the
// job; a failed write or flush is an I/O error with the system's reason.
std::unique_ptr<PrinterPort> MakeStreamPort(std::FILE* stream, std::string name);

// Every printer number of the program is the command's one port.
class CommandPorts final : public PrinterService {
 public:
  CommandPorts(std::unique_ptr<PrinterPort> port, std::string binding)
      : port_(std::move(port)), binding_(std::move(binding)) {}

  std::uint8_t Print(int, std::uint8_t byte) override { return Note(port_->Write(byte)); }
  std::uint8_t Initialize(int) override {
    const std::uint8_t status = port_->Reset();
    reached_ = status != kStatusNoDevice;
    return status;
  }
  std::uint8_t Status(int) override { return port_->Status(); }
  std::string Binding(int) override { return binding_; }
  std::string Reason(int) override { return port_->Reason(); }
  void BeginJob(int, const std::string& title) override { port_->BeginJob(title); }
  std::uint8_t EndJob(int) override { return port_->EndJob(); }

  // Whether a byte could not be written.
  bool WriteFailed() const { return write_failed_; }
  // Whether the last initialisation reset a printer: one that cannot be opened, a file, a
  // queue and the like did not.
  bool ResetAPrinter() const { return reached_ && port_->ResetsPrinter(); }
  // The print system's name of the last job handed over ("dm-3"), else empty.
  std::string LastJob() const { return port_->LastJob(); }

 private:
  std::uint8_t Note(std::uint8_t status) {
    if (status & (kStatusTimeout | kStatusIoError)) write_failed_ = true;
    return status;
  }

  std::unique_ptr<PrinterPort> port_;
  std::string binding_;
  bool write_failed_ = false;
  bool reached_ = false;
};

// The machine's clock, except that waiting for a printer to come back from its reset is
// skipped where no printer was reset: a file, a preview, a queue, a reopened connection,
// standard output, or a port that could not be opened.
class CommandClock final : public Clock {
 public:
  explicit CommandClock(const CommandPorts& ports) : ports_(ports) {}
  void Wait(int milliseconds) override {
    if (ports_.ResetAPrinter()) clock_.Wait(milliseconds);
  }
  std::int32_t Hundredths() override { return clock_.Hundredths(); }

 private:
  const CommandPorts& ports_;
  SystemClock clock_;
};

}  // namespace tw::cli
