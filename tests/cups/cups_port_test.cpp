// The cups: binding against a real CUPS server of the test's own (see private_cups.hpp).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cups/cups.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/printer_port.hpp"
#include "private_cups.hpp"
#include "state_test.hpp"

namespace tw::test {
namespace {

using Bytes = std::vector<unsigned char>;
constexpr int kTimeoutMs = 1500;

// The titles of the queue's jobs, oldest first.
std::vector<std::string> JobTitles(const std::string& queue) {
  std::vector<std::string> titles;
  for (const auto& [id, title] : JobsById(queue)) titles.push_back(title);
  return titles;
}

class CupsPortTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cups_ = new PrivateCups;
    if (!cups_->Start()) return;
    started_ = true;
    refused_ = cups_->AddTestQueues();
    UseServer(cups_->socket());
  }
  static void TearDownTestSuite() {
    delete cups_;
    cups_ = nullptr;
  }
  void SetUp() override {
    if (!started_) GTEST_SKIP() << "cannot start a private cupsd on this machine: " << cups_->why();
    // The server runs: from here on, anything that goes wrong is a failure, not a skip.
    ASSERT_TRUE(refused_.empty()) << "lpadmin could not create the queue " << refused_;
    UseServer(cups_->socket());
  }

  static PrivateCups* cups_;
  static bool started_;
  static std::string refused_;
};
PrivateCups* CupsPortTest::cups_ = nullptr;
bool CupsPortTest::started_ = false;
std::string CupsPortTest::refused_;

// What one setup action sends: a reset, control bytes, 0x00 and 0xFF, CR and LF, which a
// queue that filtered or translated would change.
const Bytes kSetup = {27, 64, 27, 116, 1, 27, 120, 1, 27, 107, 0, 0, 255, 13, 10, 12, 7};

TEST_F(CupsPortTest, BindingsAgainstARealServer) {
  // A server that accepts connections and never answers a request.
  const std::string silent_path = cups_->path("silent.sock");
  const int silent = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  silent_path.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(silent, 4), 0);

  struct Case {
    const char* what;
    std::string server;
    std::string binding;
    std::uint8_t status;      // after Reset and Status
    std::string reason;       // Reason() then
    std::uint8_t job_status;  // of handing one setup over
    std::string queue;        // whose device file must then hold the setup, or ""
  } cases[] = {
      {"setup through a queue", cups_->socket(), "cups:dm", kStatusReady, "", kStatusReady, "dm"},
      {"default destination", cups_->socket(), "cups:", kStatusReady, "", kStatusReady, "other"},
      {"stopped queue", cups_->socket(), "cups:stopped", kStatusIoError, "Out of ribbon",
       kStatusReady, ""},
      {"queue refusing jobs", cups_->socket(), "cups:rejecting", kStatusIoError,
       "Closed for the night", kStatusIoError, ""},
      {"no such queue", cups_->socket(), "cups:nothere", kStatusNoDevice, "no such queue",
       kStatusNoDevice, ""},
      {"server not running", cups_->path("none.sock"), "cups:dm", kStatusNoDevice,
       "cannot connect to the print server", kStatusNoDevice, ""},
      {"server not answering", silent_path, "cups:dm", kStatusNoDevice,
       "the print server does not answer", kStatusNoDevice, ""},
  };
  cups_->Admin({PrivateCups::kLpadmin, "-h", cups_->socket(), "-d", "other"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseServer(c.server);
    auto port = OpenPrinterPort(c.binding, kTimeoutMs);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port->Reset(), c.status);
    EXPECT_EQ(port->Status(), c.status);
    EXPECT_EQ(port->Reason(), c.reason);
    port->BeginJob("Tinweave: setup office");
    for (const unsigned char b : kSetup) EXPECT_EQ(port->Write(b), kStatusReady);
    const std::uint8_t job = port->EndJob();
    EXPECT_EQ(job, c.job_status);
    if (job != kStatusReady) {
      EXPECT_FALSE(port->Reason().empty());
    }
    // A dead or silent server costs one time-out for the whole action, not one per request.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2 * kTimeoutMs));
    if (c.queue.empty()) continue;

    // What a file: port would have received for the same bytes.
    const std::string reference = cups_->path("reference-" + c.queue);
    auto file = OpenPrinterPort("file:" + reference, kTimeoutMs);
    for (const unsigned char b : kSetup) file->Write(b);
    file.reset();
    EXPECT_EQ(WaitForBytes(cups_->DeviceFile(c.queue), kSetup.size()), ReadBytes(reference));
    const auto titles = JobTitles(c.queue);
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back(), "Tinweave: setup office");
  }
  ::close(silent);
}

TEST_F(CupsPortTest, EachActionIsOneJobAndNothingIsLeftUnsent) {
  {
    auto port = OpenPrinterPort("cups:dm?reset=27,64", kTimeoutMs);
    const std::size_t before = JobTitles("dm").size();
    const std::size_t device_before = ReadBytes(cups_->Printed("dm")).size();

    port->BeginJob("Tinweave: reset");
    EXPECT_EQ(port->Reset(), kStatusReady);  // the software reset joins the action's job
    EXPECT_EQ(port->EndJob(), kStatusReady);
    port->BeginJob("Tinweave: form feed");
    port->Write(12);
    EXPECT_EQ(port->EndJob(), kStatusReady);
    port->BeginJob("Tinweave: line feed");
    EXPECT_EQ(port->EndJob(), kStatusReady);  // nothing sent, no empty job
    port->Write(7);                           // outside any action: a job of its own
    port->BeginJob("Tinweave: self test");
    port->Write('A');
    // The port goes away in the middle of the action, as when the program ends.
    port.reset();

    ASSERT_EQ(WaitForBytes(cups_->Printed("dm"), device_before + 5).size(), device_before + 5);
    const auto titles = JobTitles("dm");
    ASSERT_EQ(titles.size(), before + 4);
    EXPECT_EQ(std::vector<std::string>(titles.begin() + static_cast<long>(before), titles.end()),
              (std::vector<std::string>{"Tinweave: reset", "Tinweave: form feed", "Tinweave",
                                        "Tinweave: self test"}));
    const Bytes device = ReadBytes(cups_->Printed("dm"));
    EXPECT_EQ(Bytes(device.begin() + static_cast<long>(device_before), device.end()),
              (Bytes{27, 64, 12, 7, 'A'}));
  }
}

TEST(SoftReset, MalformedResetOptionsGiveAPortInError) {
  // Rejected before any server or host is asked.
  for (const char* value :
       {"cups:dm?reset=", "cups:dm?reset=256", "cups:dm?reset=27,", "cups:dm?reset=x",
        "cups:dm?reset=-1", "socket://127.0.0.1:9?reset=27;64", "socket://127.0.0.1:9?reset=,27"}) {
    auto port = OpenPrinterPort(value, kTimeoutMs);
    EXPECT_EQ(port->Reset(), kStatusNoDevice) << value;
    EXPECT_EQ(port->Status(), kStatusNoDevice) << value;
  }
}

TEST(SoftReset, SocketSendsTheResetBytesAfterReopeningAndNothingWithoutTheOption) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string base = "socket://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

  const struct {
    std::string value;
    Bytes received;
  } cases[] = {
      {base + "?reset=27,64", {27, 64, 'x'}},
      {base + "?reset=0", {0, 'x'}},
      {base, {'x'}},
  };
  for (const auto& c : cases) {
    auto port = OpenPrinterPort(c.value, kTimeoutMs);
    EXPECT_EQ(port->Reset(), kStatusReady) << c.value;
    EXPECT_EQ(port->Write('x'), kStatusReady) << c.value;
    port.reset();  // closes the connection: the peer reads to the end
    const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(peer, 0);
    Bytes got;
    unsigned char buffer[16];
    for (ssize_t n; (n = ::read(peer, buffer, sizeof buffer)) > 0;)
      got.insert(got.end(), buffer, buffer + n);
    ::close(peer);
    EXPECT_EQ(got, c.received) << c.value;
  }
  ::close(listener);
}

}  // namespace
}  // namespace tw::test
