/*
 * Reads a printer's IEEE 1284 device ID by device path. ReadDeviceId checks that the path is a
 * character device and picks a way by its major number. A USB printer is asked through the
 * driver's request into a zeroed buffer, which DeviceIdOfUsbAnswer then unpacks. A parallel
 * printer is looked up in sysfs files named by its minor number. Every failure carries the device
 * path and a readable reason.
 */
#include "platform/device_id.hpp"

#include <fcntl.h>
#include <linux/ioctl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace tw {
namespace {

constexpr unsigned kParallelMajor = 6;  // lp
constexpr unsigned kUsbMajor = 180;     // usb/lp*
constexpr std::size_t kIdBufferSize = 1024;

// The usblp driver's "get device ID" request; no system header defines it.
unsigned long GetDeviceIdRequest(std::size_t length) {
  // The buffer's length goes into the request itself, so the driver knows how many bytes it may
  // fill.
  return _IOC(_IOC_READ, 'P', 1, length);
}

Result<std::string> UsbDeviceId(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failure{device, std::strerror(errno)};
  std::vector<unsigned char> buffer(kIdBufferSize, 0);
  const int result = ::ioctl(fd, GetDeviceIdRequest(buffer.size()), buffer.data());
  // errno is kept before close, which may change it, so the failure names the request's own error.
  const int saved = errno;
  ::close(fd);
  if (result < 0) return Failure{device, std::strerror(saved)};
  return DeviceIdOfUsbAnswer(buffer);
}

Result<std::string> ParallelDeviceId(const std::string& device, const struct stat& info) {
  // The lp driver has no device-ID request; the parport layer may have read it at probe time.
  const unsigned minor_number = minor(info.st_rdev);
  // The printer class path is tried first and then the parport path; the first non-empty text
  // wins. For minor 0 these are lp0 and parport0.
  for (const std::string& path :
       {"/sys/class/printer/lp" + std::to_string(minor_number) + "/device/ieee1284_id",
        "/sys/bus/parport/devices/parport" + std::to_string(minor_number) + "/ieee1284_id"}) {
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    std::string id((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!id.empty() && (id.back() == '\n' || id.back() == '\0')) id.pop_back();
    if (!id.empty()) return id;
  }
  return Failure{device, "device ID not available (the parallel port driver does not offer it)"};
}

}  // namespace

Result<std::string> DeviceIdOfUsbAnswer(std::span<const unsigned char> answer) {
  if (answer.size() < 2) return Failure{"", "the printer's answer holds no device ID"};
  // For example, bytes 0x00 0x1A give a length of 26 and an ID text of 24 bytes. Because the
  // length counts its own two bytes, 2 or less means no text.
  std::size_t length = (std::size_t{answer[0]} << 8) | answer[1];
  if (length <= 2) return Failure{"", "the printer reported an empty device ID"};
  // An answer of 1024 bytes that claims 2000 yields 1022 characters of text.
  if (length > answer.size()) length = answer.size();
  return std::string(reinterpret_cast<const char*>(answer.data()) + 2, length - 2);
}

Result<std::string> ReadDeviceId(const std::string& device) {
  struct stat info {};
  if (::stat(device.c_str(), &info) != 0) return Failure{device, std::strerror(errno)};
  if (!S_ISCHR(info.st_mode)) return Failure{device, "not a printer device"};
  if (major(info.st_rdev) == kUsbMajor) return UsbDeviceId(device);
  if (major(info.st_rdev) == kParallelMajor) return ParallelDeviceId(device, info);
  return Failure{device, "not a printer device"};
}

}  // namespace tw
