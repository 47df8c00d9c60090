// socket://HOST[:PORT] — raw TCP printing (AppSocket). A reset opens a new connection, the
// network printer's equivalent of a port initialisation.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/exit_signal.hpp"
#include "platform/port_backends.hpp"

namespace tw {
namespace {

using SteadyClock = std::chrono::steady_clock;

int SystemResolve(const std::string& host, const std::string& service, addrinfo** found) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  return ::getaddrinfo(host.c_str(), service.c_str(), &hints, found);
}

// One name look-up, shared between the port and the helper thread that runs it. The port
// may stop waiting at its deadline; the thread then frees what it finds on its own.
struct Lookup {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool abandoned = false;
  int error = 0;
  addrinfo* found = nullptr;
};

// Connects to one address before the deadline; -1 with *error set when it cannot.
int ConnectOne(const addrinfo& address, SteadyClock::time_point deadline, int* error) {
  const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          address.ai_protocol);
  if (fd < 0) {
    *error = errno;
    return -1;
  }
  if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) return fd;
  *error = errno;
  if (*error == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    const int ready = PollUntil(p, deadline);
    socklen_t length = sizeof *error;
    if (ready == 0)
      *error = ETIMEDOUT;
    else if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, error, &length) != 0)
      *error = errno;
    if (*error == 0) return fd;
  }
  ::close(fd);
  return -1;
}

class SocketPort final : public DescriptorPort {
 public:
  SocketPort(std::string host, int port, int timeout_ms, Resolver resolver)
      : DescriptorPort(timeout_ms),
        host_(std::move(host)),
        port_(port),
        resolver_(resolver ? std::move(resolver) : Resolver(SystemResolve)) {}
  // A reset reconnects; the printer behind the connection is not reset.
  bool ResetsPrinter() const override { return false; }

  // A network printer is connected, refuses the connection or does not answer.
  std::string StateWords(std::uint8_t status) const override {
    if (status == kStatusReady) return "connected";
    if (connect_error_ == ECONNREFUSED) return "refused";
    if (connect_error_ == ETIMEDOUT) return "no answer within " + TimeoutText();
    return Reason().empty() ? PrinterPort::StateWords(status) : Reason();
  }

 protected:
  // Name look-up and connection together keep to the port's time-out.
  int OpenDevice() override {
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeout_ms());
    connect_error_ = 0;
    addrinfo* found = Resolve(deadline);
    if (found == nullptr) return -1;
    int fd = -1;
    int error = ETIMEDOUT;
    for (const addrinfo* a = found; a != nullptr && fd < 0 && SteadyClock::now() < deadline;
         a = a->ai_next)
      fd = ConnectOne(*a, deadline, &error);
    ::freeaddrinfo(found);
    if (fd < 0) {
      connect_error_ = error;
      std::string reason = std::strerror(error);
      if (error == ETIMEDOUT) reason += " (no answer within " + TimeoutText() + ")";
      SetReason(reason);
      return -1;
    }
    // One byte at a time must not wait for a full segment.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
  }

  std::uint8_t DeviceStatus(int fd) override {
    const std::uint8_t gone = PeerGone(fd);
    return gone != 0 ? gone : kStatusReady;
  }

  std::uint8_t BeforeWrite(int fd) override { return PeerGone(fd); }

  // A peer that went away must not kill the program with SIGPIPE.
  int SendFlags() const override { return MSG_NOSIGNAL; }

  // A printer may take the bytes into its buffer and then drop the connection, so that
  // every byte seemed to go out. An AppSocket printer closes its end once it has taken the
  // whole job: ending our side and waiting for that close tells a printed job from a
  // dropped one. A printer that keeps its end open has at least acknowledged every byte.
  std::uint8_t FinishJob(int fd) override {
    if (const std::uint8_t gone = PeerGone(fd); gone != 0) return gone;
    if (::shutdown(fd, SHUT_WR) != 0) {
      // A reset that arrives just after the check above leaves no connection to end.
      if (errno == ENOTCONN) errno = ECONNRESET;
      return kStatusIoError;
    }
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeout_ms());
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      const int ready = PollUntil(p, deadline);
      if (ready < 0 && errno != EINTR) return kStatusIoError;
      if (ready == 0) {
        int unsent = 0;
        if (::ioctl(fd, TIOCOUTQ, &unsent) == 0 && unsent > 0) {
          SetReason("time-out: the printer took no more bytes within " + TimeoutText());
          return kStatusTimeout;
        }
        return kClose;
      }
      char sink[512];
      const ssize_t n = ::recv(fd, sink, sizeof sink, MSG_DONTWAIT);
      if (n == 0) return kClose;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return kStatusIoError;
    }
  }

 private:
  // The host's addresses, or nullptr with the reason set.
  addrinfo* Resolve(SteadyClock::time_point deadline) {
    auto lookup = std::make_shared<Lookup>();
    const std::string failed = "cannot resolve " + host_ + ": ";
    try {
      std::thread([lookup, resolver = resolver_, host = host_, service = std::to_string(port_)] {
        addrinfo* found = nullptr;
        const int error = resolver(host, service, &found);
        const std::lock_guard lock(lookup->mutex);
        if (lookup->abandoned) {
          if (found != nullptr) ::freeaddrinfo(found);
          return;
        }
        lookup->error = error;
        lookup->found = error == 0 ? found : nullptr;
        lookup->done = true;
        lookup->finished.notify_one();
      }).detach();
    } catch (const std::system_error&) {
      SetReason(failed + "no thread for the look-up");
      return nullptr;
    }
    std::unique_lock lock(lookup->mutex);
    // Waits in short slices so that the user's request to end the program is not held up
    // by a resolver that does not answer.
    constexpr auto kSlice = std::chrono::milliseconds(50);
    while (!lookup->done) {
      const auto now = SteadyClock::now();
      if (now >= deadline || exit_signal::Noted()) {
        lookup->abandoned = true;
        SetReason(failed + "no answer within " + TimeoutText());
        return nullptr;
      }
      lookup->finished.wait_until(lock, std::min(deadline, now + kSlice),
                                  [&] { return lookup->done; });
    }
    if (lookup->error != 0 || lookup->found == nullptr) {
      SetReason(failed + (lookup->error != 0 ? ::gai_strerror(lookup->error) : "no address"));
      return nullptr;
    }
    return lookup->found;
  }

  // An error status when the peer has closed or reset the connection; 0 while it is open.
  // Whatever the printer sent back is read and dropped: only its end is of interest.
  std::uint8_t PeerGone(int fd) {
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 0) != 1) return 0;
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
      int error = 0;
      socklen_t length = sizeof error;
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error != 0)
        SetReason(std::strerror(error));
      else
        SetReason("the printer closed the connection");
      return kStatusIoError;
    }
    for (;;) {
      char sink[512];
      const ssize_t n = ::recv(fd, sink, sizeof sink, MSG_DONTWAIT);
      if (n > 0) continue;
      if (n == 0) {
        SetReason("the printer closed the connection");
        return kStatusIoError;
      }
      if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
      if (errno != EINTR) {
        SetReason(std::strerror(errno));
        return kStatusIoError;
      }
    }
  }

  std::string host_;
  int port_;
  Resolver resolver_;
  int connect_error_ = 0;  // why the last connection failed; 0 when it did not
};

}  // namespace

std::unique_ptr<PrinterPort> MakeSocketPort(const std::string& host, int port, int timeout_ms,
                                            Resolver resolver) {
  return std::make_unique<SocketPort>(host, port, timeout_ms, std::move(resolver));
}

}  // namespace tw
