// Tinweave started in a pseudo-terminal of 80 x 25 with a temporary configuration
// directory and a file as its printer: typed at as a user would, its screen, files and
// printer bytes checked.
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_terminal.hpp"
#include "state_test.hpp"
#include "worked_example.hpp"

namespace tw::test {
namespace {

class TinweaveE2E : public ::testing::Test {
 protected:
  TinweaveE2E() : term(80, 25) {}

  void InstallConfig() {
    std::filesystem::copy_file(TINWEAVE_DEFAULT_CONFIG, dir / "tinweave.cfg");
  }
  void Launch(std::vector<std::string> args = {"-T"}) {
    ASSERT_TRUE(term.Spawn(TINWEAVE_BINARY, args,
                           {"TINWEAVE=" + dir.path(), "TINWEAVE_LPT1=file:" + (dir / "lpt1"),
                            "DISPLAY=", "WAYLAND_DISPLAY="}));
  }
  void Alt(char letter) { term.Char(static_cast<char32_t>(letter), VTERM_MOD_ALT); }
  void Expect(const std::string& text) {
    EXPECT_TRUE(term.WaitForText(text)) << "waiting for: " << text << "\n" << term.Screen();
  }
  // Pumps until the text is gone from the screen; false when it still shows after timeout.
  bool WaitUntilGone(const std::string& text, int timeout_ms = 5000) {
    for (int waited = 0; waited < timeout_ms; waited += 20) {
      term.Pump(20);
      if (term.Screen().find(text) == std::string::npos) return true;
    }
    return false;
  }
  void ExpectExit(int code = 0) {
    const auto status = term.WaitExit();
    ASSERT_TRUE(status.has_value()) << term.Screen();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == code) << DescribeStatus(*status);
  }

  TempDir dir;
  PtyTerminal term;
};

// A directory in the file's place: the configuration can be neither read nor made.
TEST_F(TinweaveE2E, ConfigurationThatCannotBeMadeShowsTheFatalBoxAndExitEndsTheProgram) {
  std::filesystem::create_directory(dir / "tinweave.cfg");
  Launch();
  Expect("FATAL ERROR !");
  Expect("Tinweave must find the TINWEAVE.CFG file in either:");
  Alt('e');
  ExpectExit(2);  // the configuration error status
  EXPECT_EQ(term.Output().find("Printer Emulation"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "lpt1"));
}

TEST_F(TinweaveE2E, MainWindowMenusWithKeysThenExitProgram) {
  InstallConfig();
  Launch();
  Expect("Printer Emulation :EPSON Letter Quality");
  EXPECT_NE(term.Row(1).find("Tinweave 3.0"), std::string::npos);
  EXPECT_NE(term.Row(1).find("<no file open>"), std::string::npos);
  EXPECT_NE(term.Row(1).find("Using: LPT1"), std::string::npos);
  Expect("Initialize Printer and Exit");
  EXPECT_NE(term.Row(22).find("Initialize Printer and Exit"), std::string::npos) << term.Screen();

  term.Key(static_cast<VTermKey>(VTERM_KEY_FUNCTION(10)));
  Expect("Save As Default");
  term.Key(VTERM_KEY_RIGHT);
  Expect("7 Proportional");
  term.Key(VTERM_KEY_LEFT);
  Expect("Reset to Default");
  term.Key(VTERM_KEY_LEFT);  // wraps to the last pull-down
  Expect("9 Edit Custom Emulation");
  term.Key(VTERM_KEY_ESCAPE);
  EXPECT_TRUE(WaitUntilGone("Edit Custom Emulation")) << term.Screen();

  Alt('f');
  Expect("Exit Program");
  term.Type("x");
  ExpectExit();
  EXPECT_FALSE(term.AltScreen());
  EXPECT_TRUE(term.CursorVisible());
}

// A desktop that is not there: the program must not vanish into a window nobody sees,
// nor leave the graphics library's complaints on the terminal it takes over.
TEST_F(TinweaveE2E, StaleDesktopBringsUpTheTextDisplayAtOnceAndQuietly) {
  InstallConfig();
  ASSERT_TRUE(term.Spawn(TINWEAVE_BINARY, {},
                         {"TINWEAVE=" + dir.path(), "TINWEAVE_LPT1=file:" + (dir / "lpt1"),
                          "DISPLAY=" + UnusedXDisplay(), "WAYLAND_DISPLAY=tinweave-gone",
                          "XDG_RUNTIME_DIR=", "SDL_VIDEODRIVER="}));
  EXPECT_TRUE(term.WaitForText("Initialize Printer and Exit", 3000)) << term.Screen();
  EXPECT_NE(term.Row(1).find("Tinweave 3.0"), std::string::npos) << term.Screen();
  EXPECT_EQ(term.Output().find("XDG_RUNTIME_DIR"), std::string::npos) << term.Screen();
  term.Type("\x03");
  ExpectExit();
}

// Behind the "too small" notice the windows are out of sight: nothing typed may reach them,
// and Enter on the focused "Initialize Printer and Exit" must not send a byte.
TEST_F(TinweaveE2E, InputBehindTheTooSmallNoticeIsDiscarded) {
  InstallConfig();
  PtyTerminal small(70, 20);
  ASSERT_TRUE(small.Spawn(TINWEAVE_BINARY, {"-T"},
                          {"TINWEAVE=" + dir.path(), "TINWEAVE_LPT1=file:" + (dir / "lpt1"),
                           "DISPLAY=", "WAYLAND_DISPLAY="}));
  ASSERT_TRUE(small.WaitForText("Tinweave needs 80 x 25")) << small.Screen();
  small.Key(VTERM_KEY_ENTER);
  small.Type(" ");
  small.Mouse(40, 10, 1, true);
  small.Mouse(40, 10, 1, false);
  small.Char('i', VTERM_MOD_ALT);
  // All of it read, and dropped, while the notice is up: only then larger.
  ASSERT_TRUE(small.WaitUntilInputTaken()) << small.Screen();
  // Once the screen is large enough, the windows are there as they were: not behind the
  // notice of an initialisation, and the program has not ended.
  small.Resize(80, 25);
  EXPECT_TRUE(small.WaitForText("Initialize Printer and Exit")) << small.Screen();
  EXPECT_EQ(small.Screen().find("Initializing Printer"), std::string::npos) << small.Screen();
  EXPECT_FALSE(small.WaitExit(200).has_value()) << "the program ended";
  EXPECT_TRUE(!std::filesystem::exists(dir / "lpt1") ||
              std::filesystem::file_size(dir / "lpt1") == 0)
      << "bytes reached the printer";
  small.Signal(SIGTERM);
  const auto status = small.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(*status);
}

// A signal in the printer's 4-second wait ends the program at once, as "Exit Program"
// does: nothing more goes to the printer.
TEST_F(TinweaveE2E, SignalDuringTheInitialisationWaitEndsTheProgramAtOnce) {
  InstallConfig();
  Launch();
  Expect("Initialize Printer and Exit");
  Alt('i');
  Expect("Initializing Printer...");
  term.Signal(SIGTERM);
  const auto status = term.WaitExit(1000);
  ASSERT_TRUE(status.has_value()) << "still running a second after SIGTERM\n" << term.Screen();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(*status);
  EXPECT_FALSE(term.AltScreen());
  EXPECT_TRUE(!std::filesystem::exists(dir / "lpt1") ||
              std::filesystem::file_size(dir / "lpt1") == 0);
}

TEST_F(TinweaveE2E, MissingDefaultSetupWarnsOnceThenNeverAgain) {
  InstallConfig();
  auto bytes = ReadBytes(dir / "tinweave.cfg");
  std::copy_n("office", 7, bytes.begin() + 33);
  WriteBytes(dir / "tinweave.cfg", bytes);
  Launch();
  Expect("The current default setup file does not exist: office");
  term.Key(VTERM_KEY_ENTER);
  Expect("Printer Emulation :");
  Alt('f');
  term.Type("x");
  ExpectExit();

  PtyTerminal again(80, 25);
  ASSERT_TRUE(again.Spawn(TINWEAVE_BINARY, {"-T"},
                          {"TINWEAVE=" + dir.path(), "TINWEAVE_LPT1=file:" + (dir / "lpt1")}));
  EXPECT_TRUE(again.WaitForText("Printer Emulation :"));
  EXPECT_EQ(again.Output().find("does not exist"), std::string::npos);
  again.Signal(SIGTERM);
  EXPECT_TRUE(again.WaitExit().has_value());
}

TEST_F(TinweaveE2E, WorkedSettingsThroughTheMenusThenInitializeAndExit) {
  InstallConfig();
  Launch({"-T", "-D"});
  Expect("Printer Emulation :");
  const auto choose = [&](char menu, char item) {
    Alt(menu);
    term.Pump(50);
    term.Type(std::string(1, item));
    term.Pump(50);
  };
  const auto number = [&](char item, const char* value, const char* title) {
    choose('p', item);
    Expect(title);
    term.Type(value);
    Alt('o');
    EXPECT_TRUE(WaitUntilGone(title)) << term.Screen();
  };
  choose('m', '5');
  Expect("Letter Quality 12 Characters per Inch");
  choose('o', '3');
  Expect("Courier Font");
  choose('e', '1');
  number('3', "8", "Amount of Paper to Scroll Between Lines");
  number('4', "3", "Skip Fan-Fold Paper Perforation");
  number('1', "66", "Number Lines per Page");
  Expect("Emphasized :    ON");
  Alt('i');
  Expect("Initializing Printer...");
  const auto status = term.WaitExit(15000);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(ReadBytes(dir / "lpt1"), worked_example::InitializeAndExitBytes());
  const auto dump = ReadBytes(dir / "twdump.dat");
  EXPECT_EQ(std::string(dump.begin(), dump.end()), worked_example::InitializeAndExitDump());
}

}  // namespace
}  // namespace tw::test
