// Save, Save As, Save As Default, Reset to Default, Open and Delete as the user reaches
// them: through the File menu, the prompts and the chooser.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "files/setup_chooser.hpp"
#include "program_fixture.hpp"

namespace tw::test {
namespace {

using kit::Key;

class FileCommandsTest : public ProgramTest {
 protected:
  void StartWith(const CONFIG_RECORD& config = BuiltinConfig()) {
    WriteConfig(config);
    ASSERT_TRUE(Start({"-T"}));
  }
  // Chooses a File item; `then` is typed right after it (the answer to a box it shows).
  void File(char item, Key then = Key::None) {
    text.Alt('f');
    text.TypeChar(item);
    if (then != Key::None) text.PressKey(then);
    Run();
  }
  // Answers the new-file prompt with a name and a description.
  void AnswerPrompt(const char* name, const char* description) {
    text.Type(name);
    text.PressKey(Key::Tab);
    text.Type(description);
    text.Alt('o');
    Run();
  }
  SETUP_RECORD Setup(std::int16_t mode, const char* description) {
    SETUP_RECORD s = BuiltinSetup();
    s.mode = mode;
    SetFieldText(s.description, description);
    return s;
  }
  std::string Title() { return main_window->title_text(); }
};

TEST_F(FileCommandsTest, SaveWithNoFileAsksForANameLikeSaveAs) {
  StartWith();
  text.Alt('e');
  text.TypeChar('1');  // emphasized, to see it saved
  Run();
  File('s');
  EXPECT_TRUE(Shows("Create a New Setup File"));
  AnswerPrompt("Report", "Monthly");
  EXPECT_EQ(current_setup_file, "Report");
  SETUP_RECORD expected = BuiltinSetup();
  expected.emphasized = 1;
  SetFieldText(expected.description, "Monthly");
  EXPECT_EQ(ReadBytes(dir / "report.tw"), BytesOf(expected));
  EXPECT_NE(Title().find("Report"), std::string::npos);
  EXPECT_TRUE(Shows("Description :      Monthly"));

  // With a name, Save writes again without asking.
  text.Alt('e');
  text.TypeChar('1');
  Run();
  File('s');
  EXPECT_EQ(program->windows()->Front(), main_window);
  EXPECT_EQ(ReadBytes(dir / "report.tw")[77], 0);
}

TEST_F(FileCommandsTest, InvalidNameIsRefusedAndThePromptStays) {
  StartWith();
  File('a');
  text.Type("my.set");
  text.Alt('o');
  text.PressKey(Key::Enter);  // OK of the error box
  Run();
  EXPECT_TRUE(text.EverShowed("File Open Error on : my.set"));
  EXPECT_TRUE(Shows("Create a New Setup File"));
  EXPECT_EQ(current_setup_file, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "my.set.tw"));
  text.Alt('c');
  Run();
  EXPECT_EQ(program->windows()->Front(), main_window);
}

TEST_F(FileCommandsTest, SaveAsDefaultAsksOnlyWithoutAFile) {
  StartWith();
  File('d');
  EXPECT_TRUE(Shows("Create a New Default Setup File"));
  AnswerPrompt("office", "Letters");
  EXPECT_TRUE(std::filesystem::exists(dir / "office.tw"));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&ReadBytes(dir / "tinweave.cfg")[33])),
            "office");

  // Now a file is open: no prompt, written and named at once.
  std::filesystem::remove(dir / "office.tw");
  File('d');
  EXPECT_EQ(program->windows()->Front(), main_window);
  EXPECT_TRUE(std::filesystem::exists(dir / "office.tw"));
}

TEST_F(FileCommandsTest, SetupThatCannotBeWrittenIsReportedAndNotMadeTheDefault) {
  StartWith();
  current_setup_file = "office";
  std::filesystem::create_directory(dir / "office.tw");  // a directory stands in the way
  File('d', Key::Enter);  // Enter answers the error box
  EXPECT_TRUE(text.EverShowed("ERROR !"));
  EXPECT_TRUE(text.EverShowed("File Write Error on : " + (dir / "office.tw")));
  EXPECT_EQ(ReadBytes(dir / "tinweave.cfg")[33], 0);  // still no default
  EXPECT_EQ(FieldText(current_config.default_setup), "");

  const auto tones = text.Tones().size();
  File('s', Key::Enter);  // plain Save reports it as well
  EXPECT_EQ(text.Tones().size(), tones + 6);
  EXPECT_TRUE(Run());  // the box was answered, not starved
}

TEST_F(FileCommandsTest, ResetToDefaultWithoutADefaultRestoresTheBuiltinSettings) {
  StartWith();
  text.Alt('m');
  text.TypeChar('7');
  Run();
  current_setup_file = "x";
  SetFieldText(current_setup.description, "old");
  File('r');
  SETUP_RECORD builtin = BuiltinSetup();
  CopySettings(builtin, current_setup);
  EXPECT_EQ(BytesOf(builtin), BytesOf(BuiltinSetup()));
  EXPECT_EQ(FieldText(current_setup.description), "");
  EXPECT_EQ(current_setup_file, "");
  EXPECT_NE(Title().find("<no file open>"), std::string::npos);
}

TEST_F(FileCommandsTest, ResetToDefaultReadsTheDefaultSetupAndWarnsOnceWhenItIsGone) {
  CONFIG_RECORD config = BuiltinConfig();
  SetFieldText(config.default_setup, "office");
  WriteSetup("office.tw", Setup(5, "Default one"));
  StartWith(config);
  text.Alt('m');
  text.TypeChar('1');
  Run();
  File('r');
  EXPECT_EQ(+current_setup.mode, 5);
  EXPECT_TRUE(Shows("Description :      Default one"));

  std::filesystem::remove(dir / "office.tw");
  File('r', Key::Enter);  // Enter answers the warning
  EXPECT_TRUE(text.EverShowed("Tinweave Configuration will be reset to original defaults."));
  EXPECT_EQ(+current_setup.mode, 0);
  EXPECT_EQ(ReadBytes(dir / "tinweave.cfg")[33], 0);
  const auto tones = text.Tones().size();
  File('r');  // silently this time
  EXPECT_EQ(text.Tones().size(), tones);
}

TEST_F(FileCommandsTest, ChooserListsValidSetupsWithTheirDescriptions) {
  WriteSetup("OFFICE.TW", Setup(3, "Letters"));
  WriteSetup("abcdefgh.tw", Setup(4, ""));
  WriteSetup("x.tw", Setup(5, "One letter"));
  WriteBytes(dir / "short.tw", std::vector<unsigned char>(88, 0));  // damaged: left out
  WriteSetup("toolongname.tw", Setup(6, "not a setup name"));        // left out
  WriteSetup("notes.txt", Setup(6, "other"));                        // left out
  StartWith();
  File('o');
  auto* chooser = dynamic_cast<SETUP_CHOOSER*>(program->windows()->Front());
  ASSERT_NE(chooser, nullptr);
  std::vector<std::string> lines;
  for (int i = 0; i < chooser->list()->Count(); ++i) lines.push_back(chooser->list()->Line(i)->Text());
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"abcdefgh  - ", "office    - Letters",
                                             "x         - One letter"}));
  EXPECT_TRUE(Shows("Select a Setup File to OPEN"));
}

TEST_F(FileCommandsTest, OpenWithEnterLoadsTheLineAndRefreshes) {
  SETUP_RECORD s = Setup(6, "Letters");
  s.char_set = 1;
  s.emulation = 1;
  WriteSetup("OFFICE.TW", s);
  StartWith();
  File('o');
  text.PressKey(Key::Enter);
  Run();
  EXPECT_EQ(current_setup_file, "office");
  EXPECT_EQ(+current_setup.mode, 6);
  EXPECT_EQ(+current_setup.char_set, 1);  // as the file holds it
  EXPECT_TRUE(Shows("Proprinter Character Set 2"));
  EXPECT_NE(Title().find("office"), std::string::npos);
  EXPECT_EQ(program->windows()->Front(), main_window);
}

TEST_F(FileCommandsTest, ChooserClicksSingleThenOkAndDoubleClickTiming) {
  WriteSetup("one.tw", Setup(1, "first"));
  StartWith();
  struct {
    int gap;  // hundredths between two clicks; -1 for one click then OK
    bool opened;
  } cases[] = {{40, true}, {50, false}, {-1, true}};
  for (const auto& c : cases) {
    current_setup_file.clear();
    File('o');
    auto* chooser = dynamic_cast<SETUP_CHOOSER*>(program->windows()->Front());
    ASSERT_NE(chooser, nullptr);
    const kit::Rect line = chooser->AreaOf(*chooser->list());
    text.Click(line.left + 2, line.top);
    Run();
    if (c.gap >= 0) {
      clock.now_ms += c.gap * 10;
      text.Click(line.left + 2, line.top);
      Run();
    } else {
      text.Alt('o');
      Run();
    }
    EXPECT_EQ(current_setup_file, c.opened ? "one" : "") << c.gap;
    if (!c.opened) {
      text.Alt('c');
      Run();
    }
    EXPECT_EQ(program->windows()->Front(), main_window) << c.gap;
  }
}

TEST_F(FileCommandsTest, DeleteForgetsTheCurrentFileOnlyWhenTheNameIsTheSame) {
  WriteSetup("OFFICE.TW", Setup(1, "Letters"));
  WriteSetup("other.tw", Setup(1, "Other"));
  StartWith();
  struct {
    const char* current;
    bool forgotten;
  } cases[] = {{"OFFICE", false}, {"office", true}};
  for (const auto& c : cases) {
    WriteSetup("OFFICE.TW", Setup(1, "Letters"));
    current_setup_file = c.current;
    SetFieldText(current_setup.description, "Letters");
    main_window->RefreshTitle();
    File('e');
    EXPECT_TRUE(Shows("Select a Setup File to DELETE"));
    auto* chooser = dynamic_cast<SETUP_CHOOSER*>(program->windows()->Front());
    ASSERT_NE(chooser, nullptr);
    for (int i = 0; i < chooser->list()->Count(); ++i)
      if (chooser->list()->Line(i)->Text().starts_with("office")) chooser->list()->SetCurrent(i);
    text.Alt('o');
    Run();
    EXPECT_FALSE(std::filesystem::exists(dir / "OFFICE.TW")) << c.current;
    EXPECT_TRUE(std::filesystem::exists(dir / "other.tw"));
    EXPECT_EQ(current_setup_file, c.forgotten ? "" : c.current);
    EXPECT_EQ(FieldText(current_setup.description), c.forgotten ? "" : "Letters");
    EXPECT_EQ(Title().find("<no file open>") != std::string::npos, c.forgotten);
  }
}

TEST_F(FileCommandsTest, CancelAndEscapeLeaveEverythingAlone) {
  WriteSetup("office.tw", Setup(1, "Letters"));
  StartWith();
  current_setup_file = "keep";
  for (Key leave : {Key::Escape, Key::None}) {
    File('e');
    if (leave == Key::Escape)
      text.PressKey(Key::Escape);
    else
      text.Alt('c');
    Run();
    EXPECT_EQ(program->windows()->Front(), main_window);
    EXPECT_TRUE(std::filesystem::exists(dir / "office.tw"));
    EXPECT_EQ(current_setup_file, "keep");
  }
}

TEST_F(FileCommandsTest, EmptyChooserOkOnlyCloses) {
  StartWith();
  File('o');
  text.Alt('o');
  Run();
  EXPECT_EQ(program->windows()->Front(), main_window);
  EXPECT_EQ(current_setup_file, "");
}

}  // namespace
}  // namespace tw::test
