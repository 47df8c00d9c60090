// Save, Save As, Save As Default, Reset to Default, Open and Delete as the user reaches
// them: through the File menu, the prompts and the chooser.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "printer/display_names.hpp"
#include "program_fixture.hpp"
#include "ui/setup_chooser.hpp"

namespace tw::test {
namespace {

using kit::Key;

class FileCommandsTest : public ProgramTest {
 protected:
  void StartWith(const ConfigRecord& config = BuiltinConfig()) {
    WriteConfig(config);
    ASSERT_TRUE(Start({"-T"}));
  }
  // The lines of the chooser in front, sorted: the directory's order differs between file
  // systems. Empty when the chooser is not in front.
  std::vector<std::string> ChooserLinesSorted() {
    std::vector<std::string> lines;
    auto* chooser = dynamic_cast<SetupChooser*>(program->windows()->Front());
    EXPECT_NE(chooser, nullptr) << "the chooser is not in front";
    if (chooser == nullptr) return lines;
    for (int i = 0; i < chooser->list()->Count(); ++i)
      lines.push_back(chooser->list()->Line(i)->Text());
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  // Chooses a File item; `then` is typed right after it (the answer to a box it shows).
  void File(char item, Key then = Key::kNone) {
    text.Alt('f');
    text.TypeChar(item);
    if (then != Key::kNone) text.PressKey(then);
    Run();
  }
  // Answers the new-file prompt with a name and a description.
  void AnswerPrompt(const char* name, const char* description) {
    text.Type(name);
    text.PressKey(Key::kTab);
    text.Type(description);
    text.Alt('o');
    Run();
  }
  SetupRecord Setup(std::int16_t mode, const char* description) {
    SetupRecord s = BuiltinSetup();
    s.mode = mode;
    SetFieldText(s.description, description);
    return s;
  }
  std::string Title() { return program->main_window()->title_text(); }
};

TEST_F(FileCommandsTest, SaveWithNoFileAsksForANameLikeSaveAs) {
  StartWith();
  text.Alt('e');
  text.TypeChar('1');  // emphasized, to see it saved
  Run();
  File('s');
  EXPECT_TRUE(Shows("Create a New Setup File"));
  AnswerPrompt("Report", "Monthly");
  EXPECT_EQ(state.current_setup_file, "Report");
  SetupRecord expected = BuiltinSetup();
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
  EXPECT_EQ(program->windows()->Front(), program->main_window());
  EXPECT_EQ(ReadBytes(dir / "report.tw")[77], 0);
}

// The name field takes eight characters: a ninth typed is dropped, and the file has the
// eight that a chooser line can show and open again.
TEST_F(FileCommandsTest, SaveAsNameFieldTakesEightCharacters) {
  StartWith();
  File('a');
  AnswerPrompt("ninechars", "nine typed");
  EXPECT_EQ(state.current_setup_file, "ninechar");
  EXPECT_TRUE(std::filesystem::exists(dir / "ninechar.tw"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ninechars.tw"));
}

TEST_F(FileCommandsTest, InvalidNameIsRefusedAndThePromptStays) {
  StartWith();
  File('a');
  text.Type("my.set");
  text.Alt('o');
  text.PressKey(Key::kEnter);  // OK of the error box
  Run();
  EXPECT_TRUE(text.EverShowed("File Open Error on : my.set"));
  EXPECT_TRUE(Shows("Create a New Setup File"));
  EXPECT_EQ(state.current_setup_file, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "my.set.tw"));
  text.Alt('c');
  Run();
  EXPECT_EQ(program->windows()->Front(), program->main_window());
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
  EXPECT_EQ(program->windows()->Front(), program->main_window());
  EXPECT_TRUE(std::filesystem::exists(dir / "office.tw"));
}

TEST_F(FileCommandsTest, SetupThatCannotBeWrittenIsReportedAndNotMadeTheDefault) {
  StartWith();
  state.current_setup_file = "office";
  std::filesystem::create_directory(dir / "office.tw");  // a directory stands in the way
  File('d', Key::kEnter);                                // Enter answers the error box
  EXPECT_TRUE(text.EverShowed("ERROR !"));
  EXPECT_TRUE(text.EverShowed("File Write Error on : " + (dir / "office.tw")));
  EXPECT_EQ(ReadBytes(dir / "tinweave.cfg")[33], 0);  // still no default
  EXPECT_EQ(FieldText(state.config.default_setup), "");

  const auto tones = text.Tones().size();
  File('s', Key::kEnter);  // plain Save reports it as well
  EXPECT_EQ(text.Tones().size(), tones + 6);
  EXPECT_TRUE(Run());  // the box was answered, not starved
}

TEST_F(FileCommandsTest, ResetToDefaultWithoutADefaultRestoresTheBuiltinSettings) {
  StartWith();
  text.Alt('m');
  text.TypeChar('7');
  Run();
  state.current_setup_file = "x";
  SetFieldText(state.setup.description, "old");
  File('r');
  SetupRecord builtin = BuiltinSetup();
  CopySettings(builtin, state.setup);
  EXPECT_EQ(BytesOf(builtin), BytesOf(BuiltinSetup()));
  EXPECT_EQ(FieldText(state.setup.description), "");
  EXPECT_EQ(state.current_setup_file, "");
  EXPECT_NE(Title().find("<no file open>"), std::string::npos);
}

TEST_F(FileCommandsTest, ResetToDefaultReadsTheDefaultSetupAndWarnsOnceWhenItIsGone) {
  ConfigRecord config = BuiltinConfig();
  SetFieldText(config.default_setup, "office");
  WriteSetup("office.tw", Setup(5, "Default one"));
  StartWith(config);
  text.Alt('m');
  text.TypeChar('1');
  Run();
  File('r');
  EXPECT_EQ(+state.setup.mode, 5);
  EXPECT_TRUE(Shows("Description :      Default one"));

  std::filesystem::remove(dir / "office.tw");
  File('r', Key::kEnter);  // Enter answers the warning
  EXPECT_TRUE(text.EverShowed("Tinweave Configuration will be reset to original defaults."));
  EXPECT_EQ(+state.setup.mode, 0);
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
  WriteSetup("toolongname.tw", Setup(6, "not a setup name"));       // left out
  WriteSetup("notes.txt", Setup(6, "other"));                       // left out
  StartWith();
  File('o');
  const std::vector<std::string> lines = ChooserLinesSorted();
  EXPECT_EQ(lines, (std::vector<std::string>{"abcdefgh  - ", "office    - Letters",
                                             "x         - One letter"}));
  EXPECT_TRUE(Shows("Select a Setup File to OPEN"));
}

TEST_F(FileCommandsTest, OpenWithEnterLoadsTheLineAndRefreshes) {
  // The longest name a line shows, eight characters, opens as well.
  for (const auto& [file, name] : {std::pair{"OFFICE.TW", "office"}, {"abcdefgh.tw", "abcdefgh"}}) {
    SCOPED_TRACE(file);
    SetupRecord s = Setup(6, "Letters");
    s.char_set = 1;
    s.emulation = 1;
    WriteSetup(file, s);
    StartWith();
    File('o');
    text.PressKey(Key::kEnter);
    Run();
    EXPECT_EQ(state.current_setup_file, name);
    EXPECT_EQ(+state.setup.mode, 6);
    EXPECT_EQ(+state.setup.char_set, 1);  // as the file holds it
    EXPECT_TRUE(Shows("Proprinter Character Set 2"));
    EXPECT_NE(Title().find(name), std::string::npos);
    EXPECT_EQ(program->windows()->Front(), program->main_window());
    program.reset();
    std::filesystem::remove(dir / file);
    state = ProgramState();
  }
}

TEST_F(FileCommandsTest, ChooserClicksSingleThenOkAndDoubleClickTiming) {
  WriteSetup("one.tw", Setup(1, "first"));
  StartWith();
  struct {
    int gap;  // hundredths between two clicks; -1 for one click then OK
    bool opened;
  } cases[] = {{40, true}, {50, false}, {-1, true}};
  for (const auto& c : cases) {
    state.current_setup_file.clear();
    File('o');
    auto* chooser = dynamic_cast<SetupChooser*>(program->windows()->Front());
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
    EXPECT_EQ(state.current_setup_file, c.opened ? "one" : "") << c.gap;
    if (!c.opened) {
      text.Alt('c');
      Run();
    }
    EXPECT_EQ(program->windows()->Front(), program->main_window()) << c.gap;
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
    state.current_setup_file = c.current;
    SetFieldText(state.setup.description, "Letters");
    program->main_window()->RefreshTitle();
    File('e');
    EXPECT_TRUE(Shows("Select a Setup File to DELETE"));
    auto* chooser = dynamic_cast<SetupChooser*>(program->windows()->Front());
    ASSERT_NE(chooser, nullptr);
    for (int i = 0; i < chooser->list()->Count(); ++i)
      if (chooser->list()->Line(i)->Text().starts_with("office")) chooser->list()->SetCurrent(i);
    text.Alt('o');
    Run();
    EXPECT_FALSE(std::filesystem::exists(dir / "OFFICE.TW")) << c.current;
    EXPECT_TRUE(std::filesystem::exists(dir / "other.tw"));
    EXPECT_EQ(state.current_setup_file, c.forgotten ? "" : c.current);
    EXPECT_EQ(FieldText(state.setup.description), c.forgotten ? "" : "Letters");
    EXPECT_EQ(Title().find("<no file open>") != std::string::npos, c.forgotten);
  }
}

// The display's title (a desktop window's) names the file the program has open, from the
// start through each file command that changes it.
TEST_F(FileCommandsTest, DisplayTitleNamesTheCurrentFile) {
  WriteSetup("office.tw", Setup(1, "Letters"));
  WriteSetup("report.tw", Setup(2, "Report"));
  ConfigRecord config = BuiltinConfig();
  SetFieldText(config.default_setup, "office");
  StartWith(config);
  EXPECT_EQ(text.DocumentName(), "office") << "the default setup";
  const auto choose = [&](char item, const std::string& name) {
    File(item);
    auto* chooser = dynamic_cast<SetupChooser*>(program->windows()->Front());
    ASSERT_NE(chooser, nullptr);
    for (int i = 0; i < chooser->list()->Count(); ++i)
      if (chooser->list()->Line(i)->Text().starts_with(name)) chooser->list()->SetCurrent(i);
    text.Alt('o');
    Run();
  };
  File('a');
  AnswerPrompt("Memo", "Notes");
  EXPECT_EQ(text.DocumentName(), "Memo") << "saved as";
  choose('o', "report");
  EXPECT_EQ(text.DocumentName(), "report") << "opened";
  choose('e', "report");
  EXPECT_EQ(text.DocumentName(), "") << "the current file deleted";
}

TEST_F(FileCommandsTest, CancelAndEscapeLeaveEverythingAlone) {
  WriteSetup("office.tw", Setup(1, "Letters"));
  StartWith();
  state.current_setup_file = "keep";
  for (Key leave : {Key::kEscape, Key::kNone}) {
    File('e');
    if (leave == Key::kEscape)
      text.PressKey(Key::kEscape);
    else
      text.Alt('c');
    Run();
    EXPECT_EQ(program->windows()->Front(), program->main_window());
    EXPECT_TRUE(std::filesystem::exists(dir / "office.tw"));
    EXPECT_EQ(state.current_setup_file, "keep");
  }
}

TEST_F(FileCommandsTest, EmptyChooserOkOnlyCloses) {
  StartWith();
  File('o');
  text.Alt('o');
  Run();
  EXPECT_EQ(program->windows()->Front(), program->main_window());
  EXPECT_EQ(state.current_setup_file, "");
}

// Lowers this process's file size limit for its life, so that writing a whole
// configuration record (386 bytes) fails while a setup record (89 bytes) still fits.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    const rlimit lower{bytes, old_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &lower);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = SIG_DFL;
};

class ConfigWriteFailure;

// A command that writes the configuration: one row each.
struct ConfigWriter {
  const char* name;
  // What the directory holds before the program starts (the configuration it is given,
  // a setup), and the answers to the boxes start-up shows.
  void (*prepare)(ConfigWriteFailure& test, ConfigRecord& config);
  // The user's steps to the write, and what it changed in memory.
  void (*write)(ConfigWriteFailure& test);
  bool during_start_up;  // the write comes while the program starts
};
void PrintTo(const ConfigWriter& writer, std::ostream* out) {
  *out << writer.name;
}

class ConfigWriteFailure : public FileCommandsTest,
                           public ::testing::WithParamInterface<ConfigWriter> {
 public:
  static const ConfigWriter kWriters[6];
};

const ConfigWriter ConfigWriteFailure::kWriters[6] = {
    {"SaveAsDefault", [](ConfigWriteFailure&, ConfigRecord&) {},
     [](ConfigWriteFailure& t) {
       t.state.current_setup_file = "office";
       t.File('d', Key::kEnter);
       EXPECT_EQ(FieldText(t.state.config.default_setup), "office");
       EXPECT_TRUE(std::filesystem::exists(t.dir / "office.tw"));
     },
     false},
    {"LptCheckOff", [](ConfigWriteFailure&, ConfigRecord&) {},
     [](ConfigWriteFailure& t) {
       t.text.Alt('c');
       t.text.TypeChar('4');
       t.text.PressKey(Key::kEnter);
       t.Run();
       EXPECT_EQ(t.state.config.lpt_check, 0);
     },
     false},
    {"LptCheckOn", [](ConfigWriteFailure&, ConfigRecord& config) { config.lpt_check = 0; },
     [](ConfigWriteFailure& t) {
       t.text.Alt('c');
       t.text.TypeChar('5');
       t.text.PressKey(Key::kEnter);
       t.Run();
       EXPECT_EQ(t.state.config.lpt_check, 1);
     },
     false},
    {"ResetToDefault",
     [](ConfigWriteFailure& t, ConfigRecord& config) {
       SetFieldText(config.default_setup, "office");
       t.WriteSetup("office.tw", t.Setup(2, "Default one"));
     },
     [](ConfigWriteFailure& t) {
       std::filesystem::remove(t.dir / "office.tw");
       t.text.Alt('f');
       t.text.TypeChar('r');
       t.text.PressKey(Key::kEnter);  // the warning
       t.text.PressKey(Key::kEnter);  // the write error
       t.Run();
       EXPECT_EQ(FieldText(t.state.config.default_setup), "");
     },
     false},
    {"StartUp",
     [](ConfigWriteFailure& t, ConfigRecord& config) {
       SetFieldText(config.default_setup, "gone");
       t.text.PressKey(Key::kEnter);  // the missing-default warning
       t.text.PressKey(Key::kEnter);  // the write error
     },
     [](ConfigWriteFailure& t) { EXPECT_EQ(FieldText(t.state.config.default_setup), ""); }, true},
    {"CustomSave", [](ConfigWriteFailure&, ConfigRecord&) {},
     [](ConfigWriteFailure& t) {
       t.text.Alt('c');
       t.text.TypeChar('9');
       t.text.Alt('c');
       t.text.TypeChar('1');  // the printer name
       t.text.Type("FX-80");
       t.text.Alt('o');
       t.text.Alt('s');
       t.text.PressKey(Key::kEnter);
       t.Run();
       EXPECT_EQ(FieldText(t.state.config.custom_name), "FX-80");
     },
     false},
};

TEST_P(ConfigWriteFailure, IsToldAndTheChangeStaysInMemory) {
  const ConfigWriter& writer = GetParam();
  ConfigRecord config = BuiltinConfig();
  config.lpt_check = 1;
  writer.prepare(*this, config);
  WriteConfig(config);
  const auto before = ReadBytes(dir / "tinweave.cfg");

  std::optional<FileSizeLimit> limit;
  if (writer.during_start_up) limit.emplace(100);
  ASSERT_TRUE(Start({"-T"}));
  if (!limit) limit.emplace(100);
  writer.write(*this);
  EXPECT_TRUE(text.EverShowed("ERROR !"));
  EXPECT_TRUE(text.EverShowed("File Write Error on : " + (dir / "tinweave.cfg")));
  EXPECT_TRUE(Run());  // the program goes on
  EXPECT_EQ(program->windows()->Front(), program->main_window());
  EXPECT_EQ(ReadBytes(dir / "tinweave.cfg"), before);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, ConfigWriteFailure,
                         ::testing::ValuesIn(ConfigWriteFailure::kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

// The character set a user chose survives everything but choosing an emulation.
enum class CharsetPath { Open, Save, SaveAs, ResetToDefault, CustomSave, StartUp, SelectEmulation };

class CharsetSurvives : public FileCommandsTest, public ::testing::WithParamInterface<CharsetPath> {
 protected:
  void ToggleCharset() {
    text.Alt('c');
    text.TypeChar('1');
    Run();
  }
};

TEST_P(CharsetSurvives, TheChosenSetStaysInMemoryAndInTheFile) {
  const CharsetPath path = GetParam();
  SetupRecord stored = Setup(3, "Italic");
  stored.char_set = 1;
  ConfigRecord config = BuiltinConfig();
  if (path == CharsetPath::StartUp || path == CharsetPath::ResetToDefault)
    SetFieldText(config.default_setup, "office");
  WriteSetup("office.tw", stored);
  StartWith(config);
  switch (path) {
    case CharsetPath::Open:
      File('o');
      text.PressKey(Key::kEnter);
      Run();
      break;
    case CharsetPath::Save:
      ToggleCharset();
      state.current_setup_file = "mine";
      File('s');
      break;
    case CharsetPath::SaveAs:
      ToggleCharset();
      File('a');
      AnswerPrompt("mine", "Chosen");
      break;
    case CharsetPath::ResetToDefault:
      ToggleCharset();  // back to 0 in memory; the default setup holds 1
      File('r');
      break;
    case CharsetPath::CustomSave:
      text.Alt('c');
      text.TypeChar('8');  // the custom emulation, at its first set
      Run();
      ToggleCharset();
      text.Alt('c');
      text.TypeChar('9');
      text.Alt('c');
      text.TypeChar('1');
      text.Type("FX-80");
      text.Alt('o');
      text.Alt('s');
      Run();
      break;
    case CharsetPath::StartUp:
      break;
    case CharsetPath::SelectEmulation:
      ToggleCharset();
      text.Alt('c');
      text.TypeChar('7');
      Run();
      break;
  }
  const bool kept = path != CharsetPath::SelectEmulation;
  EXPECT_EQ(+state.setup.char_set, kept ? 1 : 0);
  EXPECT_TRUE(Shows("Character Set :    " +
                    CharsetName(EmulationOf(state.setup), kept ? 1 : 0, state.config)));
  if (path == CharsetPath::Save || path == CharsetPath::SaveAs) {
    EXPECT_EQ(ReadBytes(dir / "mine.tw")[73], 1);
  }
  EXPECT_EQ(ReadBytes(dir / "office.tw"), BytesOf(stored));  // setup files do not change
}

std::string PathName(const ::testing::TestParamInfo<CharsetPath>& info) {
  static const char* const kNames[] = {"Open",       "Save",    "SaveAs",         "ResetToDefault",
                                       "CustomSave", "StartUp", "SelectEmulation"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryPath, CharsetSurvives,
                         ::testing::Values(CharsetPath::Open, CharsetPath::Save,
                                           CharsetPath::SaveAs, CharsetPath::ResetToDefault,
                                           CharsetPath::CustomSave, CharsetPath::StartUp,
                                           CharsetPath::SelectEmulation),
                         PathName);

// Names DOS and other machines allow, shown whole and acted on exactly; names the line
// could not give back stay out.
TEST_F(FileCommandsTest, ChooserListsEveryNameItCanShowAndActsOnThatVeryFile) {
  WriteSetup("o'brien.tw", Setup(1, "apostrophe"));
  WriteSetup("my set.TW", Setup(2, "blank"));
  WriteSetup("caf\xc3\xa9.tw", Setup(3, "code page 437 letter"));  // UTF-8 on disk
  WriteSetup("OFFICE.TW", Setup(4, "upper"));
  WriteSetup("office.tw", Setup(5, "lower"));
  WriteSetup("trail .tw", Setup(6, "trailing blank"));     // left out
  WriteSetup("ninechars.tw", Setup(6, "too long"));        // left out
  WriteSetup("tab\tx.tw", Setup(6, "control character"));  // left out
  WriteSetup("\xe2\x82\xac.tw", Setup(6, "euro sign"));    // left out: not in code page 437
  WriteSetup("bad\xff.tw", Setup(6, "not UTF-8"));         // left out
  StartWith();
  File('o');
  const std::vector<std::string> lines = ChooserLinesSorted();
  EXPECT_EQ(lines, (std::vector<std::string>{"caf\x82      - code page 437 letter",
                                             "my set    - blank", "o'brien   - apostrophe",
                                             "office    - lower", "office    - upper"}));
  text.Alt('c');
  Run();

  // Each line opens its own file, and Save writes back to that one.
  SetupChooser* chooser = nullptr;
  for (const char* description : {"upper", "lower", "code page 437 letter"}) {
    File('o');
    chooser = dynamic_cast<SetupChooser*>(program->windows()->Front());
    ASSERT_NE(chooser, nullptr);
    for (int i = 0; i < chooser->list()->Count(); ++i)
      if (chooser->list()->Line(i)->Text().ends_with(description)) chooser->list()->SetCurrent(i);
    text.Alt('o');
    Run();
    EXPECT_EQ(FieldText(state.setup.description), description);
  }
  EXPECT_EQ(state.current_setup_file, "caf\x82");
  EXPECT_NE(Title().find("caf\x82"), std::string::npos);
  File('s');
  EXPECT_TRUE(std::filesystem::exists(dir / "caf\xc3\xa9.tw"));
  EXPECT_FALSE(std::filesystem::exists(dir / "caf\x82.tw"));

  // Delete removes the listed file and no other of the same name in another case.
  File('e');
  chooser = dynamic_cast<SetupChooser*>(program->windows()->Front());
  ASSERT_NE(chooser, nullptr);
  for (int i = 0; i < chooser->list()->Count(); ++i)
    if (chooser->list()->Line(i)->Text().ends_with("upper")) chooser->list()->SetCurrent(i);
  text.Alt('o');
  Run();
  EXPECT_FALSE(std::filesystem::exists(dir / "OFFICE.TW"));
  EXPECT_TRUE(std::filesystem::exists(dir / "office.tw"));
}

// A setup file that cannot be read when it is opened (gone, or damaged, since the chooser
// listed it) is told with the file and why; the settings shown stay as they were.
TEST_F(FileCommandsTest, SetupThatCannotBeOpenedIsToldAndTheSettingsStay) {
  const struct {
    const char* what;
    std::function<void()> spoil;
    const char* why;
  } cases[] = {
      {"gone", [this] { std::filesystem::remove(dir / "office.tw"); }, "no such file"},
      {"short", [this] { WriteBytes(dir / "office.tw", std::vector<unsigned char>(10, 0x1A)); },
       "damaged setup file: 10 bytes, a setup has 89"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSetup("office.tw", Setup(6, "Letters"));
    StartWith();
    File('o');
    c.spoil();
    text.PressKey(Key::kEnter);
    text.PressKey(Key::kEnter);  // answers the error box
    Run();
    EXPECT_TRUE(text.EverShowed("File Read Error on : " + (dir / "office.tw")));
    EXPECT_TRUE(text.EverShowed(c.why));
    EXPECT_EQ(+state.setup.mode, 0);
    EXPECT_EQ(program->windows()->Front(), program->main_window());
    EXPECT_TRUE(Shows("Draft Quality 10 Characters per Inch"));
    program.reset();
    std::filesystem::remove(dir / "office.tw");
    ui = InterfaceState();
  }
}

TEST_F(FileCommandsTest, FailedDeleteIsToldWithThePathAndTheReason) {
  WriteSetup("office.tw", Setup(1, "Letters"));
  StartWith();
  File('e');
  std::filesystem::remove(dir / "office.tw");  // gone under the open chooser
  text.PressKey(Key::kEnter);
  text.PressKey(Key::kEnter);  // answers the error box
  Run();
  EXPECT_TRUE(text.EverShowed("ERROR !"));
  EXPECT_TRUE(text.EverShowed("File Delete Error on : " + (dir / "office.tw")));
  EXPECT_TRUE(text.EverShowed("No such file or directory"));
  EXPECT_EQ(program->windows()->Front(), program->main_window());
}

}  // namespace
}  // namespace tw::test
