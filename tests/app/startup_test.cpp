// Start-up as a user meets it: which display comes up, the fatal box without a
// configuration, the warning for a missing default setup, and the main window.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_fixture.hpp"
#include "ui/kit/graphics_display.hpp"
#include "ui/kit/raw_input.hpp"
#include "ui/layout.hpp"

namespace tw::test {
namespace {

using kit::Key;

// A directory in the file's place: the configuration can be neither read nor made.
TEST_F(ProgramTest, ConfigurationThatCannotBeMadeShowsTheFatalBoxAndEndsWithoutTheMainWindow) {
  std::filesystem::create_directory(dir / "tinweave.cfg");
  text.Alt('e');  // the box's only button: "&Exit"
  EXPECT_FALSE(Start());
  EXPECT_EQ(program->status(), 2);
  EXPECT_TRUE(ui.exit_request);
  EXPECT_EQ(program->main_window(), nullptr);
  EXPECT_TRUE(ports.initialized.empty());
  EXPECT_TRUE(Sent().empty());
  // The box was on the screen with its title and its three beeps.
  EXPECT_EQ(text.Tones().size(), 6u);
}

TEST_F(ProgramTest, FirstRunMakesTheConfigurationSaysSoOnceAndComesUp) {
  std::filesystem::remove_all(dir / "tinweave.cfg");
  std::FILE* said = std::tmpfile();
  ASSERT_NE(said, nullptr);
  err = said;
  ASSERT_TRUE(Start());
  EXPECT_NE(program->main_window(), nullptr);
  EXPECT_EQ(ReadBytes(dir / "tinweave.cfg"), BytesOf(BuiltinConfig()));
  const auto said_text = [&said] {
    std::rewind(said);
    char line[512] = {};
    return std::string(std::fgets(line, sizeof line, said) ? line : "");
  };
  EXPECT_EQ(said_text(),
            "tinweave: created " + (dir / "tinweave.cfg") + " from the built-in configuration\n");
  // The second start finds it and says nothing more.
  program.reset();
  state = ProgramState();
  std::fclose(said);
  said = std::tmpfile();
  err = said;
  ASSERT_TRUE(Start());
  EXPECT_EQ(said_text(), "");
  std::fclose(said);
}

TEST_F(ProgramTest, FatalBoxIgnoresEscape) {
  std::filesystem::create_directory(dir / "tinweave.cfg");
  text.PressKey(Key::kEscape);
  text.PressKey(Key::kEscape);
  text.Alt('e');
  EXPECT_FALSE(Start());
  EXPECT_TRUE(text.ScriptEmpty());
  EXPECT_FALSE(text.Starved());  // Exit ended it, not the end of the script
}

TEST_F(ProgramTest, MissingDefaultSetupWarnsOnceAndClearsIt) {
  ConfigRecord config = BuiltinConfig();
  SetFieldText(config.default_setup, "office");
  WriteConfig(config);
  text.PressKey(Key::kEnter);  // "&OK" has the focus
  ASSERT_TRUE(Start());
  EXPECT_EQ(text.Tones().size(), 6u);
  EXPECT_EQ(state.current_setup_file, "");
  ASSERT_NE(program->main_window(), nullptr);
  EXPECT_NE(std::string(program->main_window()->title_text()).find("<no file open>"),
            std::string::npos);
  // The configuration on disk names no default any more: the next start says nothing.
  const auto bytes = ReadBytes(dir / "tinweave.cfg");
  ASSERT_EQ(bytes.size(), 386u);
  EXPECT_EQ(bytes[33], 0);  // an empty name: its first byte is the NUL
}

TEST_F(ProgramTest, DefaultSetupThatIsNoSetupNameCountsAsMissing) {
  ConfigRecord config = BuiltinConfig();
  SetFieldText(config.default_setup, "../x");
  WriteConfig(config);
  WriteSetup("x.tw", BuiltinSetup());
  text.PressKey(Key::kEnter);
  ASSERT_TRUE(Start());
  EXPECT_EQ(text.Tones().size(), 6u);
  EXPECT_EQ(state.current_setup_file, "");
}

// A default named from a chooser line (a name the Save As prompt would refuse) is loaded
// at the next start; a name that could lead elsewhere or not fit a line counts as missing.
TEST_F(ProgramTest, DefaultSetupNamesFromTheChooserAreLoaded) {
  struct {
    const char* default_setup;
    const char* file;
    bool loaded;
  } cases[] = {
      {"caf\x82", "caf\xc3\xa9.tw", true},  // code page 437 in the record, UTF-8 on disk
      {"o'brien", "o'brien.tw", true},      {"my set", "MY SET.TW", true}, {"../x", "x.tw", false},
      {"AAAAAAAAA", "aaaaaaaaa.tw", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.default_setup);
    program.reset();
    state = ProgramState();
    ConfigRecord config = BuiltinConfig();
    SetFieldText(config.default_setup, c.default_setup);
    WriteConfig(config);
    SetupRecord setup = BuiltinSetup();
    SetFieldText(setup.description, "the default");
    WriteSetup(c.file, setup);
    const auto tones = text.Tones().size();
    if (!c.loaded) text.PressKey(Key::kEnter);  // the missing-default warning
    ASSERT_TRUE(Start());
    EXPECT_EQ(text.Tones().size(), tones + (c.loaded ? 0 : 6));
    EXPECT_EQ(FieldText(state.setup.description), c.loaded ? "the default" : "");
    EXPECT_EQ(state.current_setup_file, c.loaded ? c.default_setup : "");
    std::filesystem::remove(dir / c.file);
  }
}

TEST_F(ProgramTest, DefaultSetupIsLoadedAndShown) {
  ConfigRecord config = BuiltinConfig();
  SetFieldText(config.default_setup, "Office");
  WriteConfig(config);
  SetupRecord setup = BuiltinSetup();
  setup.subscript = 1;
  setup.mode = 6;
  setup.char_set = 1;
  SetFieldText(setup.description, "Letters");
  WriteSetup("OFFICE.TW", setup);
  ASSERT_TRUE(Start());
  EXPECT_TRUE(text.Tones().empty());
  EXPECT_EQ(state.current_setup_file, "Office");
  EXPECT_EQ(+state.setup.char_set, 1);  // as the file holds it
  EXPECT_TRUE(Shows("Epson Italic Character Set"));
  EXPECT_TRUE(Shows("Print Mode :    Letter Quality Proportional Spacing"));
  EXPECT_TRUE(Shows("Subscript :     ON "));
  EXPECT_TRUE(Shows("Superscript :   OFF"));
  EXPECT_TRUE(Shows("Description :      Letters"));
  EXPECT_TRUE(Shows("Office"));
}

TEST_F(ProgramTest, DisplayChoice) {
  WriteConfig();
  struct {
    std::vector<const char*> args;
    bool graphics_installs;
    bool expect_text;
  } cases[] = {
      {{}, true, false},      {{"-t"}, true, true}, {{"-D", "-T"}, true, true},
      {{"-TD"}, true, false}, {{}, false, true},  // no graphics screen: text layout, no message
  };
  for (const auto& c : cases) {
    ui = InterfaceState();
    args_ = {"tinweave"};
    args_.insert(args_.end(), c.args.begin(), c.args.end());
    std::FILE* out = std::tmpfile();
    Platform platform{[&]() -> std::unique_ptr<kit::Display> {
                        if (!c.graphics_installs)
                          return std::make_unique<kit::UninstalledGraphicsDisplay>();
                        return std::make_unique<BorrowedDisplay>(graphics);
                      },
                      [this] { return std::make_unique<BorrowedDisplay>(text); }, clock, ports,
                      out};
    {
      Program p(static_cast<int>(args_.size()), args_.data(), platform, ui);
      ASSERT_TRUE(p.Start());
      EXPECT_EQ(p.display()->Graphics(), !c.expect_text);
      // The windows are built in the layout of the display that came up.
      const kit::Rect main = p.main_window()->frame();
      EXPECT_EQ(main.right - main.left, c.expect_text ? 76 : 80);
    }
    EXPECT_EQ(std::ftell(out), 0L);  // nothing on standard output
    std::fclose(out);
  }
}

TEST_F(ProgramTest, NoDisplayAtAllWritesTheAdapterMessage) {
  WriteConfig();
  std::FILE* out = std::tmpfile();
  Platform platform{[] { return std::make_unique<kit::UninstalledGraphicsDisplay>(); },
                    [] { return std::make_unique<kit::UninstalledGraphicsDisplay>(); }, clock,
                    ports, out};
  const char* argv[] = {"tinweave"};
  EXPECT_EQ(RunTinweave(1, argv, platform, ui), 1);
  std::rewind(out);
  char buffer[200] = {};
  const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
  EXPECT_EQ(std::string(buffer, n),
            "Display adapter error.  See documentation for more information..\n\n");
  std::fclose(out);
}

TEST_F(ProgramTest, ExitProgramEndsTheLoopAndTakesTheMainWindowOff) {
  WriteConfig();
  ASSERT_TRUE(Start());
  text.Alt('f');
  text.TypeChar('x');
  EXPECT_FALSE(Run());
  EXPECT_FALSE(text.Starved());
  ASSERT_NE(program->main_window(), nullptr);  // still up when the loop ends
  program.reset();  // takes it off and destroys it: a leak shows in the sanitizer build
}

// The dump file of -D is only ever a regular file of its own: a link's target, a FIFO and
// the dump of an earlier run when the configuration is refused are left alone.
TEST_F(ProgramTest, DumpFileIsNeverOpenedThroughALinkNorEmptiedBeforeTheProgramRuns) {
  std::filesystem::create_directory(dir / "other");
  const std::vector<unsigned char> precious{'k', 'e', 'e', 'p'};
  struct {
    const char* what;
    bool config;
    std::function<void()> make;
    bool dumps;
  } cases[] = {
      {"link to a file", true,
       [&] {
         WriteBytes(dir / "other/target", precious);
         std::filesystem::create_symlink(dir / "other/target", dir / "TWDUMP.DAT");
       },
       false},
      {"FIFO", true, [&] { ASSERT_EQ(::mkfifo((dir / "twdump.dat").c_str(), 0600), 0); }, false},
      {"configuration that cannot be made", false,
       [&] {
         std::filesystem::create_directory(dir / "tinweave.cfg");
         WriteBytes(dir / "twdump.dat", precious);
       },
       false},
      {"earlier dump", true, [&] { WriteBytes(dir / "twdump.dat", precious); }, true},
  };
  ::alarm(20);  // a FIFO opened the blocking way would hold the test for good
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    program.reset();
    state = ProgramState();
    std::filesystem::remove(dir / "tinweave.cfg");
    if (c.config) WriteConfig();
    c.make();
    if (!c.config) text.Alt('e');
    EXPECT_EQ(Start({"-T", "-D"}), c.config);
    EXPECT_EQ(program->printer().DumpOpen(), c.dumps);
    if (std::string_view(c.what) == "link to a file") {
      EXPECT_TRUE(std::filesystem::is_symlink(dir / "TWDUMP.DAT"));
      EXPECT_EQ(ReadBytes(dir / "other/target"), precious);
    }
    if (!c.config) {
      EXPECT_EQ(ReadBytes(dir / "twdump.dat"), precious);
    }
    if (c.dumps) {
      EXPECT_TRUE(ReadBytes(dir / "twdump.dat").empty());
    }
    program.reset();
    std::filesystem::remove(dir / "TWDUMP.DAT");
    std::filesystem::remove(dir / "twdump.dat");
  }
  ::alarm(0);
}

}  // namespace
}  // namespace tw::test
