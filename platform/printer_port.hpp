// The printer ports LPT1..LPT3 as the program uses them: print a byte, initialise the port,
// read the status, each answering with the PC BIOS printer status byte.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tw {

// Bits of the status byte.
enum PortStatus : std::uint8_t {
  STATUS_TIMEOUT = 0x01,
  STATUS_IO_ERROR = 0x08,
  STATUS_SELECTED = 0x10,
  STATUS_PAPER_OUT = 0x20,
  STATUS_ACKNOWLEDGE = 0x40,
  STATUS_NOT_BUSY = 0x80,
};

constexpr std::uint8_t kStatusReady = STATUS_NOT_BUSY | STATUS_SELECTED;    // 0x90
constexpr std::uint8_t kStatusNoDevice = STATUS_IO_ERROR | STATUS_TIMEOUT;  // 0x09

// One port bound to one device.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual std::uint8_t Write(std::uint8_t byte) = 0;
  virtual std::uint8_t Reset() = 0;
  virtual std::uint8_t Status() = 0;
};

// The three printer numbers 0..2 (LPT1..LPT3); any other number answers kStatusNoDevice.
class PrinterService {
 public:
  virtual ~PrinterService() = default;
  virtual std::uint8_t Print(int printer, std::uint8_t byte) = 0;
  virtual std::uint8_t Initialize(int printer) = 0;
  virtual std::uint8_t Status(int printer) = 0;
};

// A port for one value of TINWEAVE_LPTn: a device path, socket://HOST[:PORT] or file:PATH.
// A value that cannot be understood gives a port that always answers kStatusNoDevice.
std::unique_ptr<PrinterPort> OpenPrinterPort(const std::string& value, int timeout_ms);

// The machine's ports, bound by TINWEAVE_LPT1..3 (unset: /dev/lp0../dev/lp2) and opened on
// first use. Each byte must be taken within timeout_ms.
std::unique_ptr<PrinterService> MakeSystemPrinterService(int timeout_ms = 4000);

}  // namespace tw
