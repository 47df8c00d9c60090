// The port resolver: port names, what a binding may say, and the words for a port's state.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "loopback_printer.hpp"
#include "platform/port_backends.hpp"
#include "platform/port_binding.hpp"
#include "state_test.hpp"

namespace tw::test {
namespace {

constexpr int kTimeoutMs = 200;

// Names count from 0, so LPT1 to LPT3 give 0 to 2 in any letter case. A number outside 1 to 3, a
// leading zero, a bare "LPT", an empty name and a device path all give no port.
TEST(PortBinding, PortNamesInAnyCase) {
  const struct {
    const char* name;
    std::optional<int> number;
  } cases[] = {{"LPT1", 0},
               {"lpt2", 1},
               {"Lpt3", 2},
               {"LPT4", std::nullopt},
               {"LPT0", std::nullopt},
               {"LPT", std::nullopt},
               {"LPT01", std::nullopt},
               {"", std::nullopt},
               {"/dev/lp0", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(PortNumberNamed(c.name), c.number) << c.name;
}

// Here LPT1 is bound by its variable. With TINWEAVE_LPT2 unset (nullopt), LPT2 falls back to the
// parallel device one below its own number, /dev/lp1, and BindingText shows that value after "LPTn
// = ".
TEST(PortBinding, EachPortIsBoundByItsVariableOrItsParallelDevice) {
  ScopedEnv lpt1("TINWEAVE_LPT1", "socket://printer:9100");
  ScopedEnv lpt2("TINWEAVE_LPT2", std::nullopt);
  EXPECT_EQ(BindingText(0), "LPT1 = socket://printer:9100");
  EXPECT_EQ(BoundValue(1), "/dev/lp1");
  EXPECT_EQ(BindingText(1), "LPT2 = /dev/lp1");
}

TEST(PortBinding, BindingsAreCheckedBeforeAnythingIsOpened) {
  // The "preview:" prefix is accepted only through a factory passed in, as the bad case of the
  // same value without it shows. The factory's port is never made, because checking opens nothing.
  const PortFactories extra = {
      {"preview:", [](const std::string&, int) { return MakeDeadPort("never made"); }}};
  for (const char* good : {"/dev/usb/lp0", "/dev/lp0", "file:out.bin", "socket://printer",
                           "socket://127.0.0.1:9101", "socket://[::1]:9100", "cups:", "cups:dm",
                           "cups:dm?reset=27,64", "socket://printer?reset=0", "preview:page.pdf"})
    EXPECT_TRUE(CheckBinding(good, extra).ok()) << good;

  const struct {
    const char* value;
    const char* why;
  } bad[] = {
      {"", "cannot parse the binding"},
      {"lpt1", "cannot parse the binding"},
      {"dev/lp0", "cannot parse the binding"},
      {"ftp://printer", "cannot parse the binding"},
      {"preview:page.pdf", "cannot parse the binding"},  // without the renderer's factory
      {"file:", "cannot parse the binding (file:PATH)"},
      {"socket://", "cannot parse the binding (socket://HOST[:PORT])"},
      {"socket://printer:0", "cannot parse the binding (socket://HOST[:PORT])"},
      {"socket://printer:65536", "cannot parse the binding (socket://HOST[:PORT])"},
      {"socket://[::1", "cannot parse the binding (socket://HOST[:PORT])"},
      {"cups:dm?reset=", "cannot parse the binding (?reset=B,B,... with decimal bytes)"},
      {"socket://printer?reset=256",
       "cannot parse the binding (?reset=B,B,... with decimal bytes)"},
  };
  for (const auto& c : bad) {
    const Status checked = CheckBinding(c.value);
    ASSERT_FALSE(checked.ok()) << c.value;
    // The same bad value given to OpenPrinterPort yields a port whose Reason repeats the check's
    // words.
    EXPECT_EQ(checked.failure(), (Failure{c.value, c.why}));
    // What cannot be checked cannot be opened either, and says the same.
    EXPECT_EQ(OpenPrinterPort(c.value, kTimeoutMs)->Reason(), c.why) << c.value;
  }
}

// The status byte in words and whether the printer takes bytes, which decides the exit
// status of the status command.
TEST(PortBinding, StatusByteInWords) {
  // Traced bit by bit: 0x90 is ready, and the 0x40 of 0xD0 leaves it ready. Without 0x80 a status
  // is busy, unless 0x20 makes it out of paper, which 0xB0 shows also wins over ready. 0x80 alone
  // is off-line. 0x08 is an error even beside ready (0x98). 0x01 is a time-out, and 0x01 with 0x08
  // (0x09) means the port could not be opened.
  const struct {
    std::uint8_t status;
    StatusWords words;
  } cases[] = {
      {0x90, {"ready", true}},
      {0xD0, {"ready", true}},  // acknowledge
      {0x10, {"busy", false}},
      {0x00, {"busy", false}},
      {0x30, {"out of paper", false}},
      {0xB0, {"out of paper", false}},
      {0x80, {"off-line", false}},
      {0x08, {"the printer reports an error", false}},
      {0x98, {"the printer reports an error", false}},
      {0x01, {"time-out", false}},
      {0x09, {"cannot be opened", false}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DescribeStatus(c.status), c.words) << "status 0x" << std::hex << int(c.status);
}

// StateWords puts a port's state in words for its kind. A missing device adds the system's error
// text to "cannot be opened", and a socket says "connected" or "refused".
TEST(PortBinding, EachKindOfPortSaysItsStateInItsOwnWords) {
  TempDir dir;
  auto missing = OpenPrinterPort(dir / "no-such-device", kTimeoutMs);
  EXPECT_EQ(missing->StateWords(missing->Status()), "cannot be opened: No such file or directory");
  auto file = OpenPrinterPort("file:" + (dir / "out"), kTimeoutMs);
  EXPECT_EQ(file->StateWords(file->Status()), "ready");

  Listener listener;
  auto connected = OpenPrinterPort(listener.Address(), kTimeoutMs);
  EXPECT_EQ(connected->StateWords(connected->Status()), "connected");
  const std::string address = listener.Address();
  // With the listener closed, a new connection to the same address is refused.
  listener.Close();
  auto refused = OpenPrinterPort(address, kTimeoutMs);
  EXPECT_EQ(refused->StateWords(refused->Status()), "refused");
}

}  // namespace
}  // namespace tw::test
