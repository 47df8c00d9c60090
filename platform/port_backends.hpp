// The kinds of device a printer port can be bound to. All of them share one life cycle:
// opened on first use, reopened by a reset, and once a byte fails or times out the port
// answers at once with that status until the next reset, so a dead printer costs one
// time-out rather than one per byte.
#pragma once

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/printer_port.hpp"

struct addrinfo;

namespace tw {

class DescriptorPort : public PrinterPort {
 public:
  explicit DescriptorPort(int timeout_ms) : timeout_ms_(timeout_ms) {}
  ~DescriptorPort() override;

  std::uint8_t Write(std::uint8_t byte) final;
  std::uint8_t Reset() final;
  std::uint8_t Status() final;
  std::string Reason() const final { return reason_; }
  std::uint8_t EndJob() final;

 protected:
  // Opens the device; -1 when it cannot be opened, with errno telling why or the reason
  // given through SetReason.
  virtual int OpenDevice() = 0;
  // Called after the device was opened by a reset.
  virtual void ResetDevice(int /*fd*/) {}
  // The status of an open, healthy device; an error may come with a reason.
  virtual std::uint8_t DeviceStatus(int /*fd*/) { return kStatusReady; }
  // Checked before each byte: an error status when the device is known to be gone.
  virtual std::uint8_t BeforeWrite(int /*fd*/) { return 0; }
  // Flags for send() on sockets; 0 means write().
  virtual int SendFlags() const { return 0; }
  // What ends a job whose bytes went out: Keep leaves the device open, Close closes it
  // (the next byte opens it again), anything else is the error status of the hand-over.
  static constexpr std::uint8_t kKeep = 0;
  static constexpr std::uint8_t kClose = 0xFF;
  virtual std::uint8_t FinishJob(int /*fd*/) { return kKeep; }

  int timeout_ms() const { return timeout_ms_; }
  void SetReason(std::string reason) { reason_ = std::move(reason); }
  // "4 s", "200 ms": the time-out as the reasons name it.
  std::string TimeoutText() const;

 private:
  bool EnsureOpen();
  void Close();
  std::uint8_t Fail(std::uint8_t status, int error);

  int timeout_ms_;
  int fd_ = -1;
  // 0 while healthy, else the status the port answers until the next reset.
  std::uint8_t fault_ = 0;
  // Bytes written since the device was opened or the last job ended.
  bool wrote_ = false;
  std::string reason_;
};

// Waits until the events of p are there or the deadline has passed, answering as poll()
// does: the one place where a port waits on its device outside a byte's own deadline. The
// user's request to end the program ends the wait at once, as if the deadline had passed.
int PollUntil(pollfd& p, std::chrono::steady_clock::time_point deadline);

// Finds the addresses of a host and port as getaddrinfo does (0 or an EAI_ code); the
// socket port runs it on a helper thread so that it can give up at its deadline.
using Resolver =
    std::function<int(const std::string& host, const std::string& service, ::addrinfo** found)>;

std::unique_ptr<PrinterPort> MakeFilePort(const std::string& path, int timeout_ms);
std::unique_ptr<PrinterPort> MakeDevicePort(const std::string& path, int timeout_ms);
// resolver empty: the system's getaddrinfo. What it finds is released with freeaddrinfo.
std::unique_ptr<PrinterPort> MakeSocketPort(const std::string& host, int port, int timeout_ms,
                                            Resolver resolver = {});
// A port bound to nothing usable (a bad TINWEAVE_LPTn value); every call answers
// kStatusNoDevice and the reason says why.
std::unique_ptr<PrinterPort> MakeDeadPort(std::string reason = "cannot parse the binding");

// Status bytes from the Linux printer drivers' LPGETSTATUS.
std::uint8_t ParallelStatusToBios(int lp_status);
std::uint8_t UsbStatusToBios(int lp_status);

}  // namespace tw
