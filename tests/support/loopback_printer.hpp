// Network printers on the loopback interface, started by the test itself: a listening
// socket, and a peer that takes one connection on a thread of its own and either prints
// the whole job or resets the connection after a few bytes.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace tw::test {

class Listener {
 public:
  // Port 0 lets the system choose a free port.
  explicit Listener(int backlog = 4, int port = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // A fixed port may still hold connections of an earlier run in TIME_WAIT.
    const int reuse = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, backlog) == 0;
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { Close(); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  // The next connection, or -1 when none comes within the wait.
  int Accept(int wait_ms = 5000) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, wait_ms) != 1) return -1;
    return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  }
  int port() const { return port_; }
  bool Listening() const { return listening_; }
  std::string Address() const { return "socket://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
  bool listening_ = false;
};

// Ends a connection with a reset instead of an orderly close.
inline void ResetConnection(int fd) {
  const linger abort{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  ::close(fd);
}

class LoopbackPrinter {
 public:
  static constexpr int kPrintsAll = -1;

  // kPrintsAll: reads until the client ends its side, then closes, as an AppSocket
  // printer does at the end of a job. n >= 0: reads n bytes, then resets the connection.
  explicit LoopbackPrinter(int reset_after = kPrintsAll)
      : thread_([this, reset_after] { Serve(reset_after); }) {}
  ~LoopbackPrinter() { Join(); }
  LoopbackPrinter(const LoopbackPrinter&) = delete;
  LoopbackPrinter& operator=(const LoopbackPrinter&) = delete;

  std::string Address() const { return listener_.Address(); }
  // What the printer received; waits for it to finish with the connection.
  const std::vector<unsigned char>& Received() {
    Join();
    return received_;
  }

 private:
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  void Serve(int reset_after) {
    const int fd = listener_.Accept();
    if (fd < 0) return;
    unsigned char buffer[256];
    for (;;) {
      std::size_t want = sizeof buffer;
      if (reset_after >= 0) want = static_cast<std::size_t>(reset_after) - received_.size();
      if (want == 0) break;
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 5000) != 1) break;
      const ssize_t n = ::read(fd, buffer, want);
      if (n <= 0) break;
      received_.insert(received_.end(), buffer, buffer + n);
    }
    if (reset_after >= 0)
      ResetConnection(fd);
    else
      ::close(fd);
  }

  Listener listener_;
  std::vector<unsigned char> received_;
  std::thread thread_;
};

}  // namespace tw::test
