// "Initialize Printer and Exit" over the machine's real ports: the program may end only
// when the setup really went out.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "fake_clock.hpp"
#include "loopback_printer.hpp"
#include "platform/printer_port.hpp"
#include "printer/printer.hpp"
#include "scripted_dialogs.hpp"
#include "state_test.hpp"

namespace tw::test {
namespace {

constexpr int kTimeoutMs = 500;

// The built-in setup as Initialize and Exit sends it: character set, mode, bell.
const std::vector<unsigned char> kSetupBytes = {27, 7, 27, 120, 0, 27, 80, 7};

struct Delivery {
  bool ended;               // the program may end as if the printer was set up
  std::string reason_line;  // the line the port error box adds; empty when none shows
};

// A FIFO whose reader takes a few bytes and goes away once the rest has been written,
// leaving it unread.
class ShortFifoReader {
 public:
  ShortFifoReader(const std::string& path, std::size_t take, int leave_unread) {
    ::mkfifo(path.c_str(), 0600);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    thread_ = std::thread([fd, take, leave_unread] {
      std::size_t have = 0;
      unsigned char byte;
      while (have < take) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1) break;
        if (::read(fd, &byte, 1) == 1) ++have;
      }
      int unread = 0;
      for (int i = 0; i < 500 && unread < leave_unread; ++i) {
        ::poll(nullptr, 0, 10);
        ::ioctl(fd, FIONREAD, &unread);
      }
      ::close(fd);
    });
  }
  ~ShortFifoReader() { thread_.join(); }

 private:
  std::thread thread_;
};

class DeliveryTest : public StateTest {
 protected:
  Delivery InitializeAndExitOn(const std::string& binding) {
    const ScopedEnv lpt1("TINWEAVE_LPT1", binding);
    auto ports = MakeSystemPrinterService(kTimeoutMs);
    FakeClock clock;
    ScriptedDialogs dialogs;  // answers Cancel
    Printer printer(state, *ports, clock);
    printer.SetDialogs(&dialogs);
    const Status sent = printer.InitializeAndExit();
    Delivery result{sent.ok(), {}};
    if (!dialogs.messages.empty()) {
      const std::string& text = dialogs.messages.front().text;
      const auto start = text.find('\n') + 1;
      result.reason_line = text.substr(start, text.find('\n', start) - start);
      // What the action answers is what the box said.
      EXPECT_EQ(sent.ok() ? "" : sent.failure().Message(), result.reason_line);
    }
    return result;
  }

  TempDir dir;
};

TEST_F(DeliveryTest, SetupThatDidNotGoOutDoesNotEndTheProgram) {
  LoopbackPrinter resets_after_three(3);
  LoopbackPrinter prints_all;
  ShortFifoReader takes_three(dir / "fifo", 3, kSetupBytes.size() - 3);
  // A reader that holds the FIFO open and never reads.
  const std::string idle_fifo = dir / "idle";
  ASSERT_EQ(::mkfifo(idle_fifo.c_str(), 0600), 0);
  const int idle_reader = ::open(idle_fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct {
    std::string binding;
    bool ended;
    std::string reason;  // what the box's line says after "BINDING: "
  } cases[] = {
      {"file:/dev/full", false, "No space left on device"},
      {"/dev/full", false, "No space left on device"},
      {resets_after_three.Address(), false, "Connection reset by peer|Broken pipe"},
      {"file:" + (dir / "fifo"), false, "the reader went away before it took every byte"},
      {"file:" + idle_fifo, false, "time-out: the reader took no more bytes within 500 ms"},
      // The same paths that work: the table is not one that nothing passes.
      {"file:" + (dir / "out"), true, ""},
      {prints_all.Address(), true, ""},
  };
  for (const auto& c : cases) {
    const Delivery got = InitializeAndExitOn(c.binding);
    EXPECT_EQ(got.ended, c.ended) << c.binding;
    if (c.reason.empty()) {
      EXPECT_EQ(got.reason_line, "") << c.binding;
      continue;
    }
    const std::string prefix = "LPT1 = " + c.binding + ": ";
    ASSERT_TRUE(got.reason_line.starts_with(prefix)) << got.reason_line;
    const std::string reason = got.reason_line.substr(prefix.size());
    EXPECT_NE(("|" + c.reason + "|").find("|" + reason + "|"), std::string::npos)
        << c.binding << ": " << reason;
  }
  EXPECT_EQ(resets_after_three.Received().size(), 3u);
  EXPECT_EQ(prints_all.Received(), kSetupBytes);
  EXPECT_EQ(ReadBytes(dir / "out"), kSetupBytes);
  ::close(idle_reader);
}

}  // namespace
}  // namespace tw::test
