// Each kind of port against the real thing: a file, a socket on the loopback, a missing
// device, and a device that stops taking bytes.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/port_backends.hpp"
#include "platform/printer_port.hpp"
#include "program_state.hpp"

namespace tw::test {
namespace {

constexpr int kTimeoutMs = 200;

TEST(StatusMapping, ParallelRegisterToBiosByte) {
  struct {
    int lp;
    std::uint8_t bios;
  } cases[] = {
      {0xD8, 0x90},  // not busy, selected, no error, no ack pending: ready
      {0x58, 0x10},  // busy
      {0xF8, 0xB0},  // paper out
      {0xD0, 0x98},  // nERROR low: I/O error
      {0x98, 0xD0},  // nACK low: acknowledge
      {0x00, 0x48},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParallelStatusToBios(c.lp), c.bios) << "lp 0x" << std::hex << c.lp;
}

TEST(StatusMapping, UsbStatusToBiosByte) {
  struct {
    int lp;
    std::uint8_t bios;
  } cases[] = {
      {0x18, 0x90},  // not error, selected
      {0x38, 0xB0},  // paper empty
      {0x10, 0x98},  // error
      {0x08, 0x80},  // not selected
  };
  for (const auto& c : cases)
    EXPECT_EQ(UsbStatusToBios(c.lp), c.bios) << "usb 0x" << std::hex << c.lp;
}

TEST(FilePort, AppendsBytesAndIsReady) {
  TempDir dir;
  WriteBytes(dir / "out", {'x'});
  auto port = OpenPrinterPort("file:" + (dir / "out"), kTimeoutMs);
  EXPECT_EQ(port->Reset(), kStatusReady);
  EXPECT_EQ(port->Write(27), kStatusReady);
  EXPECT_EQ(port->Write(0), kStatusReady);
  EXPECT_EQ(port->Status(), kStatusReady);
  EXPECT_EQ(ReadBytes(dir / "out"), (std::vector<unsigned char>{'x', 27, 0}));
}

TEST(FilePort, UnwritableFileIsAnIoErrorUntilReset) {
  // /dev/full accepts the open and fails every write.
  auto port = OpenPrinterPort("file:/dev/full", kTimeoutMs);
  EXPECT_EQ(port->Status(), kStatusReady);
  EXPECT_EQ(port->Write(1), STATUS_IO_ERROR);
  EXPECT_EQ(port->Status(), STATUS_IO_ERROR);
  EXPECT_EQ(port->Reset(), kStatusReady);
}

TEST(PortValues, ValuesThatNameNoDeviceGiveAPortInError) {
  const char* values[] = {
      "",
      "lpt1",
      "ftp://printer",
      "file:",
      "socket://",
      "socket://:9100",
      "socket://printer:",
      "socket://printer:0",
      "socket://printer:65536",
      "socket://printer:91x",
      "socket://[::1",
      "/dev/tinweave-no-such-device",
      "/tmp",  // not a character device
      "file:/tinweave-no-such-dir/out",
  };
  for (const char* value : values) {
    auto port = OpenPrinterPort(value, kTimeoutMs);
    EXPECT_EQ(port->Reset(), kStatusNoDevice) << value;
    EXPECT_EQ(port->Write(65), kStatusNoDevice) << value;
    EXPECT_EQ(port->Status(), kStatusNoDevice) << value;
  }
}

class Listener {
 public:
  // Port 0 lets the system choose a free port.
  explicit Listener(int port = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // A fixed port may still hold connections of an earlier run in TIME_WAIT.
    const int reuse = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, 4) == 0;
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { Close(); }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool Listening() const { return listening_; }
  int Accept() { return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); }
  std::string Address() const { return "socket://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
  bool listening_ = false;
};

TEST(SocketPort, SendsBytesToAnAcceptingPeer) {
  Listener listener;
  auto port = OpenPrinterPort(listener.Address(), kTimeoutMs);
  EXPECT_EQ(port->Reset(), kStatusReady);
  const int peer = listener.Accept();
  ASSERT_GE(peer, 0);
  for (std::uint8_t b : {27, 64, 0}) EXPECT_EQ(port->Write(b), kStatusReady);
  unsigned char got[3] = {};
  std::size_t have = 0;
  while (have < 3) {
    const ssize_t n = ::read(peer, got + have, 3 - have);
    ASSERT_GT(n, 0);
    have += static_cast<std::size_t>(n);
  }
  EXPECT_EQ(got[0], 27);
  EXPECT_EQ(got[1], 64);
  EXPECT_EQ(got[2], 0);

  // The peer goes away: writing turns into an I/O error, not a SIGPIPE.
  ::close(peer);
  std::uint8_t status = kStatusReady;
  for (int i = 0; i < 100 && status == kStatusReady; ++i) {
    status = port->Write(1);
    if (status == kStatusReady) ::usleep(1000);
  }
  EXPECT_EQ(status, STATUS_IO_ERROR);
}

TEST(SocketPort, AddressWithoutPortMeansPort9100) {
  Listener listener(9100);
  if (!listener.Listening()) GTEST_SKIP() << "port 9100 of the loopback is in use";
  for (const char* value : {"socket://127.0.0.1", "socket://127.0.0.1/"}) {
    auto port = OpenPrinterPort(value, kTimeoutMs);
    ASSERT_EQ(port->Reset(), kStatusReady) << value;  // else nothing would ever connect
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0) << value;
    EXPECT_EQ(port->Write('x'), kStatusReady) << value;
    char got = 0;
    EXPECT_EQ(::read(peer, &got, 1), 1) << value;
    EXPECT_EQ(got, 'x') << value;
    port.reset();  // the printer's side closes first, so port 9100 is free again at once
    ::close(peer);
  }
}

TEST(SocketPort, RefusedConnectionIsNoDevice) {
  Listener listener;
  const std::string address = listener.Address();
  listener.Close();
  auto port = OpenPrinterPort(address, kTimeoutMs);
  EXPECT_EQ(port->Reset(), kStatusNoDevice);
  EXPECT_EQ(port->Write(1), kStatusNoDevice);
}

TEST(DevicePort, DeviceThatStopsTakingBytesTimesOutOnceThenFailsAtOnce) {
  // A pseudo-terminal nobody reads fills its buffer and then takes no more bytes.
  int master = -1;
  int slave = -1;
  char name[256] = {};
  ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
  termios raw{};
  ::tcgetattr(slave, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(slave, TCSANOW, &raw);

  auto port = OpenPrinterPort(name, kTimeoutMs);
  EXPECT_EQ(port->Reset(), kStatusReady);
  std::uint8_t status = kStatusReady;
  int written = 0;
  while (status == kStatusReady && written < 1 << 20) {
    status = port->Write('x');
    ++written;
  }
  EXPECT_EQ(status, STATUS_TIMEOUT);
  // From now on the port answers at once with the time-out, without trying the device.
  EXPECT_EQ(port->Write('y'), STATUS_TIMEOUT);
  EXPECT_EQ(port->Status(), STATUS_TIMEOUT);

  // After the reader drains it, a reset brings the port back.
  char sink[4096];
  while (::read(master, sink, sizeof sink) == static_cast<ssize_t>(sizeof sink)) {
  }
  EXPECT_EQ(port->Reset(), kStatusReady);
  EXPECT_EQ(port->Write('z'), kStatusReady);
  ::close(master);
  ::close(slave);
}

TEST(SystemPrinterService, BindsEachLptToItsVariable) {
  TempDir dir;
  ScopedEnv lpt1("TINWEAVE_LPT1", "file:" + (dir / "one"));
  ScopedEnv lpt2("TINWEAVE_LPT2", "file:" + (dir / "two"));
  ScopedEnv lpt3("TINWEAVE_LPT3", "bogus");
  auto service = MakeSystemPrinterService(kTimeoutMs);
  service->Print(0, 'a');
  service->Print(1, 'b');
  EXPECT_EQ(service->Initialize(2), kStatusNoDevice);
  EXPECT_EQ(service->Status(3), kStatusNoDevice);  // no LPT4
  EXPECT_EQ(service->Print(-1, 'c'), kStatusNoDevice);
  EXPECT_EQ(ReadBytes(dir / "one"), (std::vector<unsigned char>{'a'}));
  EXPECT_EQ(ReadBytes(dir / "two"), (std::vector<unsigned char>{'b'}));
}

// Without TINWEAVE_LPTn a port is the parallel printer of the same number, counted from 0.
TEST(SystemPrinterService, UnsetVariableBindsTheParallelPrinterDevice) {
  ScopedEnv lpt1("TINWEAVE_LPT1", std::nullopt);
  ScopedEnv lpt2("TINWEAVE_LPT2", std::nullopt);
  ScopedEnv lpt3("TINWEAVE_LPT3", std::nullopt);
  auto service = MakeSystemPrinterService(kTimeoutMs);
  EXPECT_EQ(service->Binding(0), "LPT1 = /dev/lp0");
  EXPECT_EQ(service->Binding(1), "LPT2 = /dev/lp1");
  EXPECT_EQ(service->Binding(2), "LPT3 = /dev/lp2");
}

}  // namespace
}  // namespace tw::test
