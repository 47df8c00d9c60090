// socket://HOST[:PORT] — raw TCP printing (AppSocket). A reset opens a new connection, the
// network printer's equivalent of a port initialisation.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/port_backends.hpp"

namespace tw {
namespace {

int ConnectOne(const addrinfo& address, int timeout_ms) {
  const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          address.ai_protocol);
  if (fd < 0) return -1;
  if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) return fd;
  if (errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    if (::poll(&p, 1, timeout_ms) == 1 &&
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
      return fd;
  }
  ::close(fd);
  return -1;
}

class SocketPort final : public DescriptorPort {
 public:
  SocketPort(std::string host, int port, int timeout_ms)
      : DescriptorPort(timeout_ms), host_(std::move(host)), port_(port) {}

 protected:
  int OpenDevice() override {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host_.c_str(), std::to_string(port_).c_str(), &hints, &found) != 0)
      return -1;
    int fd = -1;
    for (const addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next)
      fd = ConnectOne(*a, timeout_ms());
    ::freeaddrinfo(found);
    if (fd >= 0) {
      // One byte at a time must not wait for a full segment.
      const int on = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return fd;
  }

  std::uint8_t DeviceStatus(int fd) override {
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP))) return STATUS_IO_ERROR;
    return kStatusReady;
  }

  // A peer that went away must not kill the program with SIGPIPE.
  int SendFlags() const override { return MSG_NOSIGNAL; }

 private:
  std::string host_;
  int port_;
};

}  // namespace

std::unique_ptr<PrinterPort> MakeSocketPort(const std::string& host, int port, int timeout_ms) {
  return std::make_unique<SocketPort>(host, port, timeout_ms);
}

}  // namespace tw
