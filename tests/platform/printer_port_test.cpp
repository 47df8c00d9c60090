// Each kind of port against the real thing: a file, a socket on the loopback, a missing
// device, and a device that stops taking bytes.
#include <fcntl.h>
#include <grp.h>
#include <netdb.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "loopback_printer.hpp"
#include "own_network.hpp"
#include "platform/port_backends.hpp"
#include "platform/printer_port.hpp"
#include "state_test.hpp"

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

TEST(StatusMapping, WordsForTheErrorOfAStatus) {
  struct {
    std::uint8_t status;
    const char* words;
  } cases[] = {
      {0x90, ""},
      {0xD0, ""},  // acknowledge
      {UsbStatusToBios(0x38), "out of paper"},
      {ParallelStatusToBios(0xF8), "out of paper"},
      {0x80, "off-line"},
      {0x01, "time-out"},
      {0x98, "the printer reports an error"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StatusReason(c.status), c.words) << "status 0x" << std::hex << int(c.status);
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
  EXPECT_EQ(port->Write(1), kStatusIoError);
  EXPECT_EQ(port->Status(), kStatusIoError);
  EXPECT_EQ(port->Reason(), "No space left on device");
  EXPECT_EQ(port->Reset(), kStatusReady);
  EXPECT_EQ(port->Reason(), "");  // healthy again
}

// Only a device's reset and a software reset reset a printer; the commands wait for the
// printer after those alone. Nothing here is opened: the answer is the binding's kind.
TEST(PortValues, OnlyDevicesAndSoftwareResetsResetAPrinter) {
  const struct {
    const char* value;
    bool resets;
  } cases[] = {
      {"/dev/usb/lp7", true},
      {"/dev/lp7", true},
      {"file:/tmp/out", false},
      {"socket://127.0.0.1:9", false},
      {"socket://127.0.0.1:9?reset=27,64", true},
      {"bogus:thing", false},  // a port in error resets nothing
  };
  for (const auto& c : cases)
    EXPECT_EQ(OpenPrinterPort(c.value, kTimeoutMs)->ResetsPrinter(), c.resets) << c.value;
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
  EXPECT_EQ(status, kStatusIoError);
}

// A printer listening on port 9100 of the loopback takes what an address without a port
// sends.
void BareAddressReaches(Listener& listener) {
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

TEST(SocketPort, AddressWithoutPortMeansPort9100) {
  // In a network of its own nothing else listens on 9100, whatever the machine runs.
  const OwnNetworkRun run = InOwnNetwork([] {
    Listener listener(4, 9100);
    ASSERT_TRUE(listener.Listening()) << "port 9100 taken in a network of its own";
    BareAddressReaches(listener);
  });
  if (run.entered) {
    EXPECT_TRUE(run.passed) << "the checks in a network of its own failed (above)";
    return;
  }
  // Where no network of its own can be made, the machine's loopback when 9100 is free.
  Listener listener(4, 9100);
  if (!listener.Listening())
    GTEST_SKIP() << "no network of its own (" << run.why_not
                 << ") and port 9100 of the loopback is in use";
  BareAddressReaches(listener);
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
  EXPECT_EQ(status, kStatusTimeout);
  EXPECT_EQ(port->Reason(), "time-out: no byte taken within 200 ms");
  // From now on the port answers at once with the time-out, without trying the device.
  EXPECT_EQ(port->Write('y'), kStatusTimeout);
  EXPECT_EQ(port->Status(), kStatusTimeout);

  // After the reader drains it, a reset brings the port back.
  char sink[4096];
  while (::read(master, sink, sizeof sink) == static_cast<ssize_t>(sizeof sink)) {
  }
  EXPECT_EQ(port->Reset(), kStatusReady);
  EXPECT_EQ(port->Write('z'), kStatusReady);
  ::close(master);
  ::close(slave);
}

// What the port error box says after each kind of failure: the port's reason.
TEST(PortReasons, EachBindingSaysWhatWentWrong) {
  TempDir dir;
  WriteBytes(dir / "plain", {});
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Listener refused;
  const std::string refused_address = refused.Address();
  refused.Close();
  // A listener whose one-place queue is taken answers no further connection.
  Listener full(0);
  auto filler = OpenPrinterPort(full.Address(), kTimeoutMs);
  ASSERT_EQ(filler->Reset(), kStatusReady);
  Listener closes;
  Listener resets;

  const auto reset = [](PrinterPort& port) { return port.Reset(); };
  const auto write = [](PrinterPort& port) {
    EXPECT_EQ(port.Reset(), kStatusReady);
    return port.Write(27);
  };
  // Connects, lets the peer end the connection, then asks the status.
  const auto peer_ends = [](Listener& listener, bool hard) {
    return [&listener, hard](PrinterPort& port) {
      EXPECT_EQ(port.Reset(), kStatusReady);
      const int peer = listener.Accept();
      hard ? ResetConnection(peer) : (void)::close(peer);
      std::uint8_t status = kStatusReady;
      for (int i = 0; i < 200 && status == kStatusReady; ++i) {
        if (i > 0) ::usleep(1000);
        status = port.Status();
      }
      return status;
    };
  };
  struct {
    std::string binding;
    std::function<std::uint8_t(PrinterPort&)> act;
    std::uint8_t status;
    std::string reason;
  } cases[] = {
      {"/dev/tinweave-no-such-device", reset, kStatusNoDevice, "No such file or directory"},
      {dir / "plain", reset, kStatusNoDevice,
       "not a printer device (a file is bound as file:PATH)"},
      {"/dev/full", write, kStatusIoError, "No space left on device"},
      {"file:/dev/full", write, kStatusIoError, "No space left on device"},
      {"file:" + (dir / "no-such-dir/out"), reset, kStatusNoDevice, "No such file or directory"},
      {"file:" + fifo, reset, kStatusNoDevice, "no program reads the FIFO"},
      {refused_address, reset, kStatusNoDevice, "Connection refused"},
      {full.Address(), reset, kStatusNoDevice, "Connection timed out (no answer within 200 ms)"},
      {closes.Address(), peer_ends(closes, false), kStatusIoError,
       "the printer closed the connection"},
      {resets.Address(), peer_ends(resets, true), kStatusIoError, "Connection reset by peer"},
      {"lpt1", reset, kStatusNoDevice, "cannot parse the binding"},
      {"socket://printer:0", reset, kStatusNoDevice,
       "cannot parse the binding (socket://HOST[:PORT])"},
      {"file:", reset, kStatusNoDevice, "cannot parse the binding (file:PATH)"},
  };
  for (const auto& c : cases) {
    auto port = OpenPrinterPort(c.binding, kTimeoutMs);
    EXPECT_EQ(c.act(*port), c.status) << c.binding;
    EXPECT_EQ(port->Reason(), c.reason) << c.binding;
  }
}

// The usual reason a user cannot open a printer device: it belongs to a group they are not
// in. Checked as a user who is not root, on a device node of the test's own.
TEST(PortReasons, DeviceTheUserMayNotOpenNamesItsGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a device node and drop to nobody";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string node = dir / "lp0";
  if (::mknod(node.c_str(), S_IFCHR | 0660, ::makedev(1, 3)) != 0)
    GTEST_SKIP() << "cannot make a device node here";
  ASSERT_EQ(::chown(node.c_str(), 0, 7), 0);  // group 7 is "lp" on Debian
  ASSERT_EQ(::chmod(node.c_str(), 0660), 0);
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    auto port = OpenPrinterPort(node, kTimeoutMs);
    const std::string reason = port->Reset() == kStatusNoDevice ? port->Reason() : "opened";
    (void)!::write(pipe_fds[1], reason.data(), reason.size());
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string reason;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, n);
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "could not drop privileges";
  EXPECT_EQ(reason, "Permission denied (is your user in the group \"lp\"?)");
}

// A name look-up that never answers holds the connection no longer than the time-out.
TEST(SocketPort, NameLookUpKeepsToTheTimeOutAndSaysWhichStepFailed) {
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  const Resolver silent = [released](const std::string&, const std::string&, addrinfo**) {
    released.wait_for(std::chrono::seconds(30));
    return EAI_AGAIN;
  };
  const Resolver unknown = [](const std::string&, const std::string&, addrinfo**) {
    return EAI_NONAME;
  };
  struct {
    Resolver resolver;
    std::string reason;
  } cases[] = {
      {silent, "cannot resolve printer.example: no answer within 200 ms"},
      {unknown, "cannot resolve printer.example: Name or service not known"},
  };
  for (const auto& c : cases) {
    auto port = MakeSocketPort("printer.example", 9100, kTimeoutMs, c.resolver);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port->Reset(), kStatusNoDevice);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(port->Reason(), c.reason);
  }
  release->set_value();  // the abandoned look-up ends and cleans up after itself
}

// A FIFO whose reader went away: the byte is an I/O error of the port, and the process
// lives on. Run in a child that starts with the default action of the signal, which ends
// a process.
TEST(FilePort, FifoWhoseReaderClosedIsAnIoErrorNotTheEndOfTheProcess) {
  TempDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::signal(SIGPIPE, SIG_DFL);
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        auto port = OpenPrinterPort("file:" + fifo, kTimeoutMs);
        const bool opened = port->Reset() == kStatusReady && port->Write('a') == kStatusReady;
        ::close(reader);
        const bool failed = port->Write('b') == kStatusIoError && port->Reason() == "Broken pipe";
        std::exit(opened && failed ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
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
  EXPECT_EQ(service->Binding(0), "LPT1 = file:" + (dir / "one"));
  EXPECT_EQ(service->Reason(2), "cannot parse the binding");
  // A number that is no LPT port is not bound to anything, not even an LPT4.
  EXPECT_EQ(service->Binding(3), "port 3");
  EXPECT_EQ(service->Reason(3), "no such port");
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
