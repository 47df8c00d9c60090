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
  return _IOC(_IOC_READ, 'P', 1, length);
}

std::optional<std::string> UsbDeviceId(const std::string& device, std::string& reason) {
  const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  std::vector<unsigned char> buffer(kIdBufferSize, 0);
  const int result = ::ioctl(fd, GetDeviceIdRequest(buffer.size()), buffer.data());
  const int saved = errno;
  ::close(fd);
  if (result < 0) {
    reason = std::strerror(saved);
    return std::nullopt;
  }
  // The first two bytes are the length of the whole ID, themselves included, big-endian.
  std::size_t length = (std::size_t{buffer[0]} << 8) | buffer[1];
  if (length < 2) {
    reason = "the printer reported an empty device ID";
    return std::nullopt;
  }
  if (length > buffer.size()) length = buffer.size();
  return std::string(reinterpret_cast<const char*>(buffer.data()) + 2, length - 2);
}

std::optional<std::string> ParallelDeviceId(const struct stat& info, std::string& reason) {
  // The lp driver has no device-ID request; the parport layer may have read it at probe time.
  const unsigned minor_number = minor(info.st_rdev);
  for (const std::string& path :
       {"/sys/class/printer/lp" + std::to_string(minor_number) + "/device/ieee1284_id",
        "/sys/bus/parport/devices/parport" + std::to_string(minor_number) + "/ieee1284_id"}) {
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    std::string id((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!id.empty() && (id.back() == '\n' || id.back() == '\0')) id.pop_back();
    if (!id.empty()) return id;
  }
  reason = "device ID not available (the parallel port driver does not offer it)";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadDeviceId(const std::string& device, std::string& reason) {
  struct stat info {};
  if (::stat(device.c_str(), &info) != 0) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISCHR(info.st_mode)) {
    reason = "not a printer device";
    return std::nullopt;
  }
  if (major(info.st_rdev) == kUsbMajor) return UsbDeviceId(device, reason);
  if (major(info.st_rdev) == kParallelMajor) return ParallelDeviceId(info, reason);
  reason = "not a printer device";
  return std::nullopt;
}

}  // namespace tw
