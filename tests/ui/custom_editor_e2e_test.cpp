// The custom printer editor of the real program in a pseudo-terminal: what a user types on
// a UTF-8 terminal reaches the names as code page 437, and what the code page cannot hold
// is refused as it is typed.
#include <sys/wait.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_terminal.hpp"
#include "state_test.hpp"

namespace tw::test {
namespace {

class CustomEditorE2E : public ::testing::Test {
 protected:
  CustomEditorE2E() : term(80, 25) {}

  void Launch() {
    WriteBytes(dir / "tinweave.cfg", BytesOf(BuiltinConfig()));
    ASSERT_TRUE(term.Spawn(TINWEAVE_BINARY, {"-T"},
                           {"TINWEAVE=" + dir.path(), "TINWEAVE_LPT1=file:" + (dir / "lpt1"),
                            "DISPLAY=", "WAYLAND_DISPLAY="}));
    Expect("Printer Emulation :");
  }
  void Choose(char menu, char item) {
    term.Char(static_cast<char32_t>(menu), VTERM_MOD_ALT);
    term.Pump(50);
    term.Char(static_cast<char32_t>(item));
    term.Pump(50);
  }
  void Alt(char letter) {
    term.Char(static_cast<char32_t>(letter), VTERM_MOD_ALT);
    term.Pump(50);
  }
  void Expect(const std::string& text) {
    EXPECT_TRUE(term.WaitForText(text)) << "waiting for: " << text << "\n" << term.Screen();
  }

  TempDir dir;
  PtyTerminal term;
};

TEST_F(CustomEditorE2E, TypedNameKeepsWhatCodePage437HoldsAndRefusesTheRest) {
  Launch();
  Choose('c', '9');
  Expect("Modify Custom Printer Information");
  Choose('c', '1');
  Expect("Enter the name of your custom printer");
  // e acute and the light shade are in the code page; the euro sign and the CJK letter
  // are not, and must not turn into something else.
  term.Type("Caf\xC3\xA9 \xE2\x82\xAC\xE4\xB8\xAD\xE2\x96\x91 ok");
  Expect("Caf\xC3\xA9 \xE2\x96\x91 ok");
  Alt('o');
  Expect("Printer Name:     Caf\xC3\xA9 \xE2\x96\x91 ok");
  Alt('s');
  Choose('f', 'x');
  const auto status = term.WaitExit();
  ASSERT_TRUE(status.has_value()) << term.Screen();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(*status);

  const auto file = ReadBytes(dir / "tinweave.cfg");
  ASSERT_EQ(file.size(), 386u);
  const std::string name(file.begin() + 43, file.begin() + 84);
  EXPECT_EQ(name.substr(0, name.find('\0')), "Caf\x82 \xB0 ok");
}

}  // namespace
}  // namespace tw::test
