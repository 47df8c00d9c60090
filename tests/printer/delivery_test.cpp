// "Initialize Printer and Exit" over the machine's real ports: the program may end only
// when the setup really went out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_clock.hpp"
#include "loopback_printer.hpp"
#include "platform/printer_port.hpp"
#include "printer/printer.hpp"
#include "program_state.hpp"
#include "scripted_dialogs.hpp"

namespace tw::test {
namespace {

constexpr int kTimeoutMs = 500;

// The built-in setup as Initialize and Exit sends it: character set, mode, bell.
const std::vector<unsigned char> kSetupBytes = {27, 7, 27, 120, 0, 27, 80, 7};

struct Delivery {
  bool ended;               // the program may end as if the printer was set up
  std::string reason_line;  // the line the port error box adds; empty when none shows
};

class DeliveryTest : public ProgramStateTest {
 protected:
  Delivery InitializeAndExitOn(const std::string& binding) {
    const ScopedEnv lpt1("TINWEAVE_LPT1", binding);
    auto ports = MakeSystemPrinterService(kTimeoutMs);
    FakeClock clock;
    ScriptedDialogs dialogs;  // answers Cancel
    PRINTER printer(*ports, clock);
    printer.SetDialogs(&dialogs);
    Delivery result{printer.InitializeAndExit(), {}};
    if (!dialogs.messages.empty()) {
      const std::string& text = dialogs.messages.front().text;
      const auto start = text.find('\n') + 1;
      result.reason_line = text.substr(start, text.find('\n', start) - start);
    }
    return result;
  }

  TempDir dir;
};

TEST_F(DeliveryTest, SetupThatDidNotGoOutDoesNotEndTheProgram) {
  LoopbackPrinter resets_after_three(3);
  LoopbackPrinter prints_all;
  struct {
    std::string binding;
    bool ended;
    std::string reason;  // what the box's line says after "BINDING: "
  } cases[] = {
      {"file:/dev/full", false, "No space left on device"},
      {"/dev/full", false, "No space left on device"},
      {resets_after_three.Address(), false, "Connection reset by peer|Broken pipe"},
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
}

}  // namespace
}  // namespace tw::test
