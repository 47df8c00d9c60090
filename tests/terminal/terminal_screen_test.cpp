// The terminal screen end to end: the probe program runs in a pseudo-terminal with
// libvterm as the terminal; the tests type at it and read what a user would see.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pty_terminal.hpp"

namespace tw::test {
namespace {

constexpr const char* kLeaveAltScreen = "\x1b[?1049l";

class TerminalScreenTest : public testing::Test {
 protected:
  void StartProbe(const std::vector<std::string>& args = {},
                  const std::vector<std::string>& env = {}) {
    std::vector<std::string> all_env = {"LC_ALL=C.UTF-8", "NO_COLOR="};
    all_env.insert(all_env.end(), env.begin(), env.end());
    ASSERT_TRUE(term_.Spawn(TW_TERMINAL_PROBE, args, all_env));
    ASSERT_TRUE(term_.WaitForText("Input 0: none")) << term_.Screen();
    ASSERT_TRUE(term_.WaitForText("frame 0\n")) << term_.Screen();
  }

  // Waits for the probe to echo its next input.
  void ExpectInput(const std::string& description) {
    ++inputs_;
    const std::string line = "Input " + std::to_string(inputs_) + ": " + description;
    EXPECT_TRUE(term_.WaitForText(line)) << "wanted \"" << line << "\"\n" << term_.Screen();
    // The probe ends each frame with its number in the bottom right corner, the last
    // cell ncurses sends: once it shows, the whole frame has arrived.
    EXPECT_TRUE(term_.WaitForText("frame " + std::to_string(inputs_) + "\n")) << term_.Screen();
  }

  // The terminal as the user had it before the program started.
  void ExpectRestored() {
    EXPECT_FALSE(term_.AltScreen());
    EXPECT_TRUE(term_.CursorVisible());
    EXPECT_FALSE(term_.MouseReporting());
    const termios now = term_.Modes();
    const termios& before = term_.InitialModes();
    constexpr tcflag_t kLocal = ICANON | ECHO | ISIG | IEXTEN;
    EXPECT_EQ(now.c_lflag & kLocal, before.c_lflag & kLocal);
    EXPECT_EQ(now.c_iflag & ICRNL, before.c_iflag & ICRNL);
    EXPECT_EQ(now.c_oflag & ONLCR, before.c_oflag & ONLCR);
  }

  PtyTerminal term_{80, 25};
  int inputs_ = 0;
};

TEST_F(TerminalScreenTest, ShowsCp437AsUnicodeInTheRoleColours) {
  StartProbe();
  const std::string screen = term_.Screen();
  EXPECT_NE(screen.find("\u2554\u2550\u2550\u2550"), std::string::npos) << screen;  // ╔═══
  EXPECT_NE(
      screen.find("Lines \u250C\u2500\u2510\u2502\u2514\u2518 Shades \u2591\u2592\u2593\u2588 "
                  "Halves \u2584\u258C\u2590\u2580"),
      std::string::npos)
      << screen;
  EXPECT_NE(
      screen.find("Faces \u263A\u263B\u2665\u2302 Text \u00E9t\u00E9 \u00AB\u00DF\u03C0\u00BB"),
      std::string::npos)
      << screen;
  std::string shades;
  for (int i = 0; i < 73; ++i) shades += "\u2591";
  EXPECT_EQ(term_.Row(24), shades + "frame 0") << "the frame reaches the bottom right cell";

  const ScreenCell desktop = term_.CellAt(70, 20);
  const ScreenCell dialog = term_.CellAt(10, 9);
  const ScreenCell hotkey = term_.CellAt(11, 5);  // "Hot" after "Button"
  EXPECT_EQ(hotkey.text, "H") << term_.Row(5);
  EXPECT_EQ(desktop.bg, 4) << "blue desktop";
  EXPECT_EQ(desktop.fg, 6) << "cyan shading";
  EXPECT_EQ(dialog.bg, 6) << "cyan dialog";
  EXPECT_EQ(hotkey.fg, 11) << "bright yellow hotkey";
  EXPECT_EQ(hotkey.bg, 2);
  EXPECT_FALSE(term_.CursorVisible());
}

TEST_F(TerminalScreenTest, WithoutColoursRolesBecomeAttributes) {
  const struct {
    const char* why;
    std::vector<std::string> env;
  } cases[] = {
      {"NO_COLOR set", {"NO_COLOR=1"}},
      {"a terminal without colours", {"TERM=vt100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    PtyTerminal term(80, 25);
    std::vector<std::string> env = {"LC_ALL=C.UTF-8", "NO_COLOR="};
    env.insert(env.end(), c.env.begin(), c.env.end());
    ASSERT_TRUE(term.Spawn(TW_TERMINAL_PROBE, {}, env));
    ASSERT_TRUE(term.WaitForText("frame 0\n")) << term.Screen();
    const ScreenCell desktop = term.CellAt(70, 20);
    const ScreenCell frame = term.CellAt(2, 1);
    const ScreenCell button = term.CellAt(4, 5);
    const ScreenCell hotkey = term.CellAt(11, 5);
    EXPECT_EQ(desktop.text, "\u2591");
    EXPECT_EQ(desktop.fg, -1);
    EXPECT_EQ(desktop.bg, -1);
    EXPECT_EQ(frame.text, "\u2554");
    EXPECT_TRUE(frame.bold);
    EXPECT_TRUE(button.reverse);
    EXPECT_FALSE(button.underline);
    EXPECT_TRUE(hotkey.reverse);
    EXPECT_TRUE(hotkey.underline);
  }
}

TEST_F(TerminalScreenTest, UnknownTerminalTypeStartsNothing) {
  ASSERT_TRUE(term_.Spawn(TW_TERMINAL_PROBE, {}, {"LC_ALL=C.UTF-8", "TERM=no-such-terminal"}));
  const auto status = term_.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << DescribeStatus(*status);
  EXPECT_EQ(term_.Output(), "");
  EXPECT_EQ(term_.Modes().c_lflag, term_.InitialModes().c_lflag);
}

struct KeyCase {
  std::function<void(PtyTerminal&)> type;
  std::string echo;
};

// The key table is set up after the first frame; the terminal must still have the keypad
// and mouse modes by the time that frame shows, or a key pressed at once would come in a
// form the program does not read.
TEST_F(TerminalScreenTest, KeypadAndMouseModesArriveWithTheFirstFrame) {
  StartProbe();
  const std::string output = term_.OutputSinceMark();
  const auto frame = output.find("Tinweave terminal probe");
  ASSERT_NE(frame, std::string::npos) << testing::PrintToString(output);
  EXPECT_LT(output.find("\x1b[?1h\x1b="), frame) << testing::PrintToString(output);
  EXPECT_LT(output.find("\x1b[?1006;1000h"), frame) << testing::PrintToString(output);
}

TEST_F(TerminalScreenTest, KeysDecode) {
  StartProbe();
  const auto key = [](VTermKey k, VTermModifier m = VTERM_MOD_NONE) {
    return [=](PtyTerminal& t) { t.Key(k, m); };
  };
  const auto ch = [](char32_t c, VTermModifier m = VTERM_MOD_NONE) {
    return [=](PtyTerminal& t) { t.Char(c, m); };
  };
  const KeyCase cases[] = {
      {key(VTERM_KEY_UP), "Up"},
      {key(VTERM_KEY_DOWN), "Down"},
      {key(VTERM_KEY_LEFT), "Left"},
      {key(VTERM_KEY_RIGHT), "Right"},
      {key(VTERM_KEY_HOME), "Home"},
      {key(VTERM_KEY_END), "End"},
      {key(VTERM_KEY_PAGEUP), "PageUp"},
      {key(VTERM_KEY_PAGEDOWN), "PageDown"},
      {key(VTERM_KEY_INS), "Insert"},
      {key(VTERM_KEY_DEL), "Delete"},
      {key(static_cast<VTermKey>(VTERM_KEY_FUNCTION(1))), "F1"},
      {key(static_cast<VTermKey>(VTERM_KEY_FUNCTION(5))), "F5"},
      {key(static_cast<VTermKey>(VTERM_KEY_FUNCTION(10))), "F10"},
      {key(static_cast<VTermKey>(VTERM_KEY_FUNCTION(12))), "F12"},
      {key(VTERM_KEY_ENTER), "Enter"},
      {key(VTERM_KEY_TAB), "Tab"},
      {key(VTERM_KEY_TAB, VTERM_MOD_SHIFT), "BackTab"},
      {key(VTERM_KEY_BACKSPACE), "Backspace"},
      {key(VTERM_KEY_ESCAPE), "Escape"},
      {ch('x'), "Char 78 [x]"},
      {ch('x', VTERM_MOD_ALT), "Char 78 [x] Alt"},
      {ch('F', VTERM_MOD_ALT), "Char 46 [F] Alt"},
      {key(VTERM_KEY_ESCAPE), "Escape"},
      {ch(U'\u00E9'), "Char 82 [\u00E9]"},
      // Sent as bytes: this libvterm writes a non-ASCII character after Esc as Latin-1.
      {[](PtyTerminal& t) { t.Type("\x1b\u00E9"); }, "Char 82 [\u00E9] Alt"},
      {ch(U'\u2591'), "Char B0 [\u2591]"},
      {key(VTERM_KEY_UP, VTERM_MOD_CTRL), "Up Ctrl"},
      {key(VTERM_KEY_LEFT, VTERM_MOD_SHIFT), "Left Shift"},
      {ch('a', VTERM_MOD_CTRL), "Char 61 [a] Ctrl"},
      // Not flow control: Ctrl+S must reach the program instead of freezing the screen.
      {ch('s', VTERM_MOD_CTRL), "Char 73 [s] Ctrl"},
      {ch('q', VTERM_MOD_CTRL), "Char 71 [q] Ctrl"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.echo);
    c.type(term_);
    ExpectInput(c.echo);
  }
}

TEST_F(TerminalScreenTest, CharactersWithoutAPcFormAreSkipped) {
  StartProbe();
  term_.Char(U'\u20AC');  // euro sign
  term_.Char('y');
  ExpectInput("Char 79 [y]");
}

TEST_F(TerminalScreenTest, MouseClicksAndWheel) {
  StartProbe();
  EXPECT_TRUE(term_.MouseReporting()) << "the program asks for mouse reports";
  term_.Mouse(10, 5, 1, true);
  ExpectInput("Mouse Press 1 at 10,5");
  term_.Mouse(10, 5, 1, false);
  ExpectInput("Mouse Release 1 at 10,5");
  term_.Mouse(79, 24, 3, true);
  ExpectInput("Mouse Press 3 at 79,24");
  term_.Mouse(79, 24, 3, false);
  ExpectInput("Mouse Release 3 at 79,24");
  term_.Mouse(3, 2, 4, true);
  ExpectInput("Mouse WheelUp 0 at 3,2");
  term_.Mouse(3, 2, 5, true);
  ExpectInput("Mouse WheelDown 0 at 3,2");
}

TEST_F(TerminalScreenTest, ResizeIsReportedAndASmallTerminalShowsANotice) {
  StartProbe();
  term_.Resize(100, 30);
  ExpectInput("Resize 100x30");
  EXPECT_TRUE(term_.WaitForText("Size 100x30"));
  EXPECT_EQ(term_.CellAt(99, 28).text, "\u2591") << "redrawn out to the new edge";
  EXPECT_EQ(term_.Row(29).substr(term_.Row(29).size() - 7), "frame 1");

  term_.Resize(70, 20);
  ASSERT_TRUE(term_.WaitForText("Terminal is 70 x 20; Tinweave needs 80 x 25.")) << term_.Screen();
  EXPECT_EQ(term_.Screen().find("Tinweave terminal probe"), std::string::npos) << term_.Screen();
  ++inputs_;

  term_.Resize(30, 10);
  // Too narrow for one line: two, each centred.
  EXPECT_TRUE(term_.WaitForText("     Terminal is 30 x 10;     \n   Tinweave needs 80 x 25.    \n"))
      << term_.Screen();
  ++inputs_;

  term_.Resize(80, 25);
  ExpectInput("Resize 80x25");
  EXPECT_EQ(term_.Screen().find("Terminal is"), std::string::npos) << term_.Screen();
  EXPECT_TRUE(term_.WaitForText("Tinweave terminal probe"));
}

TEST_F(TerminalScreenTest, OnlyChangedCellsAreSent) {
  StartProbe();
  term_.Char('a');
  ExpectInput("Char 61 [a]");
  term_.Mark();
  term_.Char('b');
  ExpectInput("Char 62 [b]");
  // Two small changes (the echoed letter and the frame number), nowhere near the 2000
  // cells of a repaint.
  EXPECT_LT(term_.BytesSinceMark(), 200u) << testing::PrintToString(term_.OutputSinceMark());
}

TEST_F(TerminalScreenTest, CursorAndBell) {
  StartProbe();
  term_.Mark();
  term_.Char('e', VTERM_MOD_CTRL);
  ExpectInput("Char 65 [e] Ctrl");
  EXPECT_NE(term_.OutputSinceMark().find('\a'), std::string::npos);
  EXPECT_FALSE(term_.CursorVisible());
  term_.Char('t', VTERM_MOD_CTRL);
  ExpectInput("Char 74 [t] Ctrl");
  EXPECT_TRUE(term_.CursorVisible());
  EXPECT_EQ(term_.CursorPosition().row, 10);
  EXPECT_EQ(term_.CursorPosition().col, 5);
}

struct ExitCase {
  const char* name;
  std::function<void(PtyTerminal&)> leave;
};

TEST_F(TerminalScreenTest, EveryWayOutRestoresTheTerminal) {
  const ExitCase cases[] = {
      {"Ctrl+C", [](PtyTerminal& t) { t.Char('c', VTERM_MOD_CTRL); }},
      {"SIGTERM", [](PtyTerminal& t) { t.Signal(SIGTERM); }},
      {"SIGHUP", [](PtyTerminal& t) { t.Signal(SIGHUP); }},
      {"SIGINT", [](PtyTerminal& t) { t.Signal(SIGINT); }},
      {"normal end", [](PtyTerminal& t) { t.Char('x', VTERM_MOD_CTRL); }},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    PtyTerminal term(80, 25);
    ASSERT_TRUE(term.Spawn(TW_TERMINAL_PROBE, {}, {"LC_ALL=C.UTF-8"}));
    ASSERT_TRUE(term.WaitForText("Input 0: none"));
    ASSERT_TRUE(term.AltScreen());
    c.leave(term);
    const auto status = term.WaitExit();
    ASSERT_TRUE(status.has_value()) << term.Screen();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(*status);
    EXPECT_NE(term.Output().find(kLeaveAltScreen), std::string::npos);
    EXPECT_FALSE(term.AltScreen());
    EXPECT_TRUE(term.CursorVisible());
    EXPECT_FALSE(term.MouseReporting());
    EXPECT_EQ(term.Modes().c_lflag & (ICANON | ECHO),
              term.InitialModes().c_lflag & (ICANON | ECHO));
  }
}

// A terminal that cannot place the cursor cannot show the windows: the screen does not
// start and the terminal is left as it was, so that the program can say so.
TEST(TerminalWithoutCursorAddressing, IsNotTaken) {
  PtyTerminal term(80, 25);
  ASSERT_TRUE(term.Spawn(TW_TERMINAL_PROBE, {}, {"LC_ALL=C.UTF-8", "TERM=dumb"}));
  const auto status = term.WaitExit();
  ASSERT_TRUE(status.has_value()) << term.Screen();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << DescribeStatus(*status);
  EXPECT_FALSE(term.AltScreen());
  EXPECT_EQ(term.Modes().c_lflag & (ICANON | ECHO), term.InitialModes().c_lflag & (ICANON | ECHO));
}

TEST_F(TerminalScreenTest, CrashRestoresThenDiesOfTheSameSignal) {
  StartProbe();
  term_.Char('b', VTERM_MOD_CTRL);  // abort()
  const auto status = term_.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGABRT) << DescribeStatus(*status);
  ExpectRestored();
}

TEST_F(TerminalScreenTest, CrashHandsOnToThePreviousHandlerAfterRestoring) {
  const std::string file =
      testing::TempDir() + "terminal_probe_chain_" + std::to_string(getpid()) + ".txt";
  std::remove(file.c_str());
  StartProbe({"--chain-ill", file});
  term_.Char('g', VTERM_MOD_CTRL);  // raise(SIGILL)
  const auto status = term_.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 42) << DescribeStatus(*status);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "chained restored\n")
      << "the probe's own handler ran after the terminal was restored";
  ExpectRestored();
}

TEST_F(TerminalScreenTest, SuspendRestoresFirstAndContinueRedraws) {
  StartProbe();
  term_.Mark();
  // The pty's process group has no shell to continue it, so the kernel discards the stop
  // itself: what shows is the restore before it and the way back in after it.
  term_.Signal(SIGTSTP);
  ExpectInput("Redraw");
  const std::string output = term_.OutputSinceMark();
  const auto left = output.find(kLeaveAltScreen);
  ASSERT_NE(left, std::string::npos) << testing::PrintToString(output);
  EXPECT_NE(output.find("\x1b[?1049h", left), std::string::npos) << testing::PrintToString(output);
  EXPECT_TRUE(term_.AltScreen());
  EXPECT_NE(term_.Screen().find("Tinweave terminal probe"), std::string::npos) << term_.Screen();

  term_.Signal(SIGCONT);
  ExpectInput("Redraw");
  EXPECT_TRUE(term_.AltScreen());
  EXPECT_NE(term_.Screen().find("Lines \u250C"), std::string::npos) << term_.Screen();
}

TEST_F(TerminalScreenTest, CtrlZUnderAJobControlShellStopsWithTheTerminalRestored) {
  // A shell with job control gives the probe a process group of its own, so Ctrl+Z
  // really stops it; the shell then runs "fg", which continues it.
  const std::string script = std::string(TW_TERMINAL_PROBE) + "; echo shell-got-the-terminal; fg";
  ASSERT_TRUE(term_.Spawn("/bin/bash", {"--norc", "-m", "-c", script}, {"LC_ALL=C.UTF-8"}));
  ASSERT_TRUE(term_.WaitForText("frame 0\n")) << term_.Screen();
  term_.Mark();
  term_.Char('z', VTERM_MOD_CTRL);
  ExpectInput("Redraw");
  // In the order the terminal saw it: the program's screen left, the mouse off, then the
  // shell's own output, then the program's screen again.
  const std::string output = term_.OutputSinceMark();
  const auto shell = output.find("shell-got-the-terminal");
  ASSERT_NE(shell, std::string::npos) << testing::PrintToString(output);
  EXPECT_LT(output.find(kLeaveAltScreen), shell);
  EXPECT_LT(output.find("\x1b[?1006;1000l"), shell);
  EXPECT_NE(output.find("\x1b[?1049h", shell), std::string::npos);
  EXPECT_TRUE(term_.AltScreen());
  EXPECT_TRUE(term_.MouseReporting());
  EXPECT_NE(term_.Screen().find("Tinweave terminal probe"), std::string::npos) << term_.Screen();
  term_.Char('x', VTERM_MOD_CTRL);
  const auto status = term_.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(*status);
  ExpectRestored();
}

}  // namespace
}  // namespace tw::test
