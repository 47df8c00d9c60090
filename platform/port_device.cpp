// A Linux printer device: the parallel port driver (/dev/lpN) or the USB printer class
// driver (/dev/usb/lpN), told apart by the device's major number.
#include <fcntl.h>
#include <grp.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/port_backends.hpp"

namespace tw {
namespace {

constexpr unsigned kParallelMajor = 6;  // lp
constexpr unsigned kUsbMajor = 180;     // usbmisc, where usblp lives
// The USB printer class soft reset; no system header names it.
constexpr unsigned long kUsbSoftReset = _IOC(_IOC_NONE, 'P', 7, 0);

enum class DeviceKind { kParallel, kUsb, kOther };

// Why a device could not be opened, with the usual cure where there is one: printer devices
// belong to a group whose members may write them, and the print system may hold them.
std::string OpenFailure(const std::string& path, int error) {
  std::string reason = std::strerror(error);
  struct stat info {};
  if (error == EACCES && ::stat(path.c_str(), &info) == 0 && info.st_gid != 0 &&
      (info.st_mode & S_IWGRP)) {
    group entry{};
    group* found = nullptr;
    std::array<char, 4096> buffer{};
    if (::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
      reason += std::string(" (is your user in the group \"") + found->gr_name + "\"?)";
  }
  if (error == EBUSY) reason += " (does the print system hold it?)";
  return reason;
}

class DevicePort final : public DescriptorPort {
 public:
  DevicePort(std::string path, int timeout_ms)
      : DescriptorPort(timeout_ms), path_(std::move(path)) {}

 protected:
  int OpenDevice() override {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      SetReason(OpenFailure(path_, errno));
      return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) {
      ::close(fd);
      SetReason("not a printer device (a file is bound as file:PATH)");
      return -1;
    }
    const unsigned major_number = major(info.st_rdev);
    kind_ = major_number == kParallelMajor ? DeviceKind::kParallel
            : major_number == kUsbMajor    ? DeviceKind::kUsb
                                           : DeviceKind::kOther;
    return fd;
  }

  void ResetDevice(int fd) override {
    if (kind_ == DeviceKind::kParallel) ::ioctl(fd, LPRESET);
    if (kind_ == DeviceKind::kUsb) ::ioctl(fd, kUsbSoftReset);
  }

  std::uint8_t DeviceStatus(int fd) override {
    if (kind_ == DeviceKind::kOther) return kStatusReady;
    int status = 0;
    // An ioctl that fails means the device went away (unplugged, or taken by the spooler).
    if (::ioctl(fd, LPGETSTATUS, &status) != 0) {
      SetReason(std::strerror(errno));
      return kStatusIoError;
    }
    return kind_ == DeviceKind::kParallel ? ParallelStatusToBios(status) : UsbStatusToBios(status);
  }

 private:
  std::string path_;
  DeviceKind kind_ = DeviceKind::kOther;
};

}  // namespace

// The parallel status register has nERROR (0x08) and nACK (0x40) the other way round
// from the BIOS byte.
std::uint8_t ParallelStatusToBios(int lp_status) {
  return static_cast<std::uint8_t>((lp_status & 0xF8) ^ 0x48);
}

// The USB printer class reports only not-error (0x08), selected (0x10) and paper empty
// (0x20); it is never busy in the parallel port's sense.
std::uint8_t UsbStatusToBios(int lp_status) {
  return static_cast<std::uint8_t>(0x80 | ((lp_status & 0x38) ^ 0x08));
}

std::unique_ptr<PrinterPort> MakeDevicePort(const std::string& path, int timeout_ms) {
  return std::make_unique<DevicePort>(path, timeout_ms);
}

}  // namespace tw
