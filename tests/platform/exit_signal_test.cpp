// An exit signal (Ctrl+C, SIGTERM, SIGHUP) during a wait: the clock's wait and a byte's
// deadline end at once instead of running their course, and a wait lets the display
// answer its window system while it lasts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netdb.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

#include "platform/clock.hpp"
#include "platform/exit_signal.hpp"
#include "platform/port_backends.hpp"
#include "platform/port_io.hpp"

namespace tw {
namespace {

using Steady = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::array<int, 3> kExitSignals = {SIGINT, SIGTERM, SIGHUP};

bool PortInErrorBits(std::uint8_t status) {
  return (status & (kStatusIoError | kStatusTimeout)) != 0;
}

// Catches the exit signals for one test and forgets the request afterwards, so that the
// next test's waits last again. The program leaves alone a signal it was started with
// ignored (as nohup starts it with SIGHUP ignored), so each test first gives the three
// signals their default action, and puts back what it found when it ends.
class ExitSignalTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < kExitSignals.size(); ++i) {
      struct sigaction fallback {};
      fallback.sa_handler = SIG_DFL;
      sigemptyset(&fallback.sa_mask);
      ASSERT_EQ(sigaction(kExitSignals[i], &fallback, &found_[i]), 0);
    }
    exit_signal::Catch();
  }
  void TearDown() override {
    exit_signal::Forget();
    exit_signal::Release();
    for (std::size_t i = 0; i < kExitSignals.size(); ++i)
      sigaction(kExitSignals[i], &found_[i], nullptr);
  }

  // Sends the signal to this process after a short delay, from another thread, as a user
  // or a service manager would while the program waits.
  static std::thread SignalSoon(int signal) {
    return std::thread([signal] {
      std::this_thread::sleep_for(milliseconds(100));
      ::kill(::getpid(), signal);
    });
  }

  template <class Action>
  static milliseconds Timed(Action action) {
    const auto start = Steady::now();
    action();
    return std::chrono::duration_cast<milliseconds>(Steady::now() - start);
  }

 private:
  std::array<struct sigaction, kExitSignals.size()> found_{};
};

TEST_P(ExitSignalTest, EndsTheClocksWaitAndEveryLaterWait) {
  std::thread sender = SignalSoon(GetParam());
  SystemClock clock;
  const milliseconds waited = Timed([&clock] { clock.Wait(3000); });
  sender.join();
  EXPECT_LT(waited, milliseconds(1000));
  EXPECT_TRUE(exit_signal::Noted());
  // The self test's next pause must not start again.
  EXPECT_LT(Timed([&clock] { clock.Wait(3000); }), milliseconds(100));
}

TEST_P(ExitSignalTest, EndsAByteDeadline) {
  // A pipe nobody reads, filled up: the next byte can only wait for its deadline.
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);
  const char fill[4096] = {};
  while (::write(fds[1], fill, sizeof fill) > 0) {
  }
  std::thread sender = SignalSoon(GetParam());
  WriteResult result = WriteResult::kWritten;
  const milliseconds waited = Timed([&] { result = WriteByte(fds[1], 'x', 3000); });
  sender.join();
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_EQ(result, WriteResult::kTimedOut);
  EXPECT_LT(waited, milliseconds(1000));
}

TEST_P(ExitSignalTest, EndsANameLookUpAndAConnection) {
  // A resolver that never answers within the port's time-out, and a peer that never takes
  // the connection: both waits hold the program for that time-out unless the request ends
  // them.
  auto silent = [](const std::string&, const std::string&, addrinfo**) {
    std::this_thread::sleep_for(milliseconds(5000));
    return EAI_AGAIN;
  };
  auto port = MakeSocketPort("printer.example", 9100, 3000, silent);
  std::thread sender = SignalSoon(GetParam());
  std::uint8_t status = 0;
  const milliseconds waited = Timed([&] { status = port->Reset(); });
  sender.join();
  EXPECT_TRUE(PortInErrorBits(status)) << int(status);
  EXPECT_LT(waited, milliseconds(1000));
}

INSTANTIATE_TEST_SUITE_P(Signals, ExitSignalTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) {
                           return info.param == SIGINT    ? std::string("Interrupt")
                                  : info.param == SIGTERM ? std::string("Terminate")
                                                          : std::string("HangUp");
                         });

TEST(ClockWait, WithoutASignalLastsItsTimeAndServicesTheDisplayThroughout) {
  int serviced = 0;
  SystemClock clock;
  clock.SetWaitService([&serviced] { ++serviced; });
  const auto start = Steady::now();
  clock.Wait(200);
  const auto waited = Steady::now() - start;
  EXPECT_GE(waited, milliseconds(200));
  // Every few hundredths of a second, not once at the start.
  EXPECT_GE(serviced, 5);
}

}  // namespace
}  // namespace tw
