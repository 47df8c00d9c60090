// The printer ports LPT1..LPT3 as the program uses them: print a byte, initialise the port,
// read the status, each answering with the PC BIOS printer status byte.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tw {

// Bits of the status byte.
enum PortStatus : std::uint8_t {
  kStatusTimeout = 0x01,
  kStatusIoError = 0x08,
  kStatusSelected = 0x10,
  kStatusPaperOut = 0x20,
  kStatusAcknowledge = 0x40,
  kStatusNotBusy = 0x80,
};

constexpr std::uint8_t kStatusReady = kStatusNotBusy | kStatusSelected;    // 0x90
constexpr std::uint8_t kStatusNoDevice = kStatusIoError | kStatusTimeout;  // 0x09

// Words for the error bits of a status byte ("out of paper"), for a port that knows no more
// than its status; empty when the status shows no error.
std::string StatusReason(std::uint8_t status);

// One port bound to one device.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual std::uint8_t Write(std::uint8_t byte) = 0;
  virtual std::uint8_t Reset() = 0;
  virtual std::uint8_t Status() = 0;

  // Why the port last answered with an error, in words for the user ("Connection refused",
  // "out of paper"); empty while it is healthy or when nothing more is known.
  virtual std::string Reason() const { return {}; }

  // The port's state in the words of its kind, for a report of its status: a device says
  // "ready", "busy", "out of paper", "off-line" or "cannot be opened: REASON"; a queue and a
  // network printer say it their own way. `status` is what Status() last answered.
  virtual std::string StateWords(std::uint8_t status) const;

  // The bytes of one user action form one job. A port that prints in jobs (a print queue,
  // a preview file) collects the bytes written between the two calls and hands them on
  // at EndJob, which answers the status of that hand-over; a plain device ignores both.
  virtual void BeginJob(const std::string& /*title*/) {}
  virtual std::uint8_t EndJob() { return kStatusReady; }
  // The name of the last job handed over, as the print system knows it ("dm-3"); empty for
  // a port that does not print in jobs of a print system.
  virtual std::string LastJob() const { return {}; }

  // Whether Reset resets a printer, which then needs its time before it takes bytes. A
  // file, a connection that is only reopened, a queue or a preview reset nothing.
  virtual bool ResetsPrinter() const { return true; }
};

// The three printer numbers 0..2 (LPT1..LPT3); any other number answers kStatusNoDevice.
class PrinterService {
 public:
  virtual ~PrinterService() = default;
  virtual std::uint8_t Print(int printer, std::uint8_t byte) = 0;
  virtual std::uint8_t Initialize(int printer) = 0;
  virtual std::uint8_t Status(int printer) = 0;

  // "LPT1 = /dev/usb/lp0": the port's name and what it is bound to.
  virtual std::string Binding(int printer) = 0;
  // The port's reason for its last error (see PrinterPort::Reason).
  virtual std::string Reason(int printer) = 0;
  // Job boundaries of one user action (see PrinterPort::BeginJob).
  virtual void BeginJob(int /*printer*/, const std::string& /*title*/) {}
  virtual std::uint8_t EndJob(int /*printer*/) { return kStatusReady; }
};

// Makes the port for a binding of a kind that lives above this layer (the page renderer's
// "preview:"); keyed by the binding's prefix including its colon.
using PortFactory =
    std::function<std::unique_ptr<PrinterPort>(const std::string& rest, int timeout_ms)>;
using PortFactories = std::map<std::string, PortFactory, std::less<>>;

// A port for one value of TINWEAVE_LPTn: a device path, socket://HOST[:PORT], file:PATH or
// cups:QUEUE; socket:// and cups: may end in ?reset=B,B,... (bytes of a software reset).
// A value that cannot be understood gives a port that always answers kStatusNoDevice.
// Bindings whose prefix is a key of extra are made by that factory.
std::unique_ptr<PrinterPort> OpenPrinterPort(const std::string& value, int timeout_ms,
                                             const PortFactories& extra = {});

// The machine's ports, bound by TINWEAVE_LPT1..3 (unset: /dev/lp0../dev/lp2) and opened on
// first use. Each byte must be taken within timeout_ms.
std::unique_ptr<PrinterService> MakeSystemPrinterService(int timeout_ms = 4000,
                                                         PortFactories extra = {});

// A printer whose reader went away (a closed connection, a FIFO nobody reads any more) must
// answer an I/O error rather than end the program: the broken-pipe signal is ignored for
// the whole process. Opening a port does this too.
void IgnoreBrokenPipeSignal();

}  // namespace tw
