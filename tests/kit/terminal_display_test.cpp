#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "pty_terminal.hpp"

namespace tw::test {
namespace {

std::string Demo() {
  return std::string(std::getenv("TINWEAVE_BUILD_DIR")) + "/tests/kit/terminal_kit_demo";
}

class TerminalDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(terminal.Spawn(Demo()));
    // The frame arrives top to bottom: the button's row is the last one with text.
    ASSERT_TRUE(terminal.WaitForText("Kit on a terminal")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitForText("Quit")) << terminal.Screen();
  }
  PtyTerminal terminal{80, 25};
};

TEST_F(TerminalDisplayTest, ShowsTheWindowCentredAndLeavesByItsButton) {
  // 40 x 8 centred on 80 x 25: frame from column 20, row 8; the client area starts on
  // row 9, with the field on its row 1 and the button on its row 5.
  EXPECT_EQ(terminal.CellAt(20, 8).text, "\u250C");
  EXPECT_NE(terminal.Row(14).find("Quit"), std::string::npos) << terminal.Screen();
  EXPECT_NE(terminal.Row(10).find("typed"), std::string::npos) << terminal.Screen();
  terminal.Char('q', VTERM_MOD_ALT);
  const auto status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(*status);
}

TEST_F(TerminalDisplayTest, CtrlCBecomesTheExitEvent) {
  terminal.Type("\x03");
  const auto status = terminal.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 3) << DescribeStatus(*status);
}

}  // namespace
}  // namespace tw::test
