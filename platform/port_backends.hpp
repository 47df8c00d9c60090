// The kinds of device a printer port can be bound to. All of them share one life cycle:
// opened on first use, reopened by a reset, and once a byte fails or times out the port
// answers at once with that status until the next reset, so a dead printer costs one
// time-out rather than one per byte.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/printer_port.hpp"

namespace tw {

class DescriptorPort : public PrinterPort {
 public:
  explicit DescriptorPort(int timeout_ms) : timeout_ms_(timeout_ms) {}
  ~DescriptorPort() override;

  std::uint8_t Write(std::uint8_t byte) final;
  std::uint8_t Reset() final;
  std::uint8_t Status() final;

 protected:
  // Opens the device; -1 when it cannot be opened.
  virtual int OpenDevice() = 0;
  // Called after the device was opened by a reset.
  virtual void ResetDevice(int /*fd*/) {}
  // The status of an open, healthy device.
  virtual std::uint8_t DeviceStatus(int /*fd*/) { return kStatusReady; }
  // Flags for send() on sockets; 0 means write().
  virtual int SendFlags() const { return 0; }
  int timeout_ms() const { return timeout_ms_; }

 private:
  bool EnsureOpen();
  void Close();

  int timeout_ms_;
  int fd_ = -1;
  // 0 while healthy, else the status the port answers until the next reset.
  std::uint8_t fault_ = 0;
};

std::unique_ptr<PrinterPort> MakeFilePort(const std::string& path, int timeout_ms);
std::unique_ptr<PrinterPort> MakeDevicePort(const std::string& path, int timeout_ms);
std::unique_ptr<PrinterPort> MakeSocketPort(const std::string& host, int port, int timeout_ms);
// A port bound to nothing usable (a bad TINWEAVE_LPTn value).
std::unique_ptr<PrinterPort> MakeDeadPort();

// Status bytes from the Linux printer drivers' LPGETSTATUS.
std::uint8_t ParallelStatusToBios(int lp_status);
std::uint8_t UsbStatusToBios(int lp_status);

}  // namespace tw
