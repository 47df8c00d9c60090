// The main window as the user sees and drives it: layout on both displays, the title, the
// status panel and every settings command through its menu.
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "printer/display_names.hpp"
#include "program_fixture.hpp"
#include "ui/layout.hpp"

namespace tw::test {
namespace {

using kit::Key;

class MainWindowTest : public ProgramTest {
 protected:
  void StartText() {
    WriteConfig();
    ASSERT_TRUE(Start({"-T"}));
  }
  // Opens a pull-down with its Alt hotkey and chooses an item by its hotkey.
  void Choose(char menu, char item) {
    screen().Alt(menu);
    screen().TypeChar(item);
    Run();
  }
  std::string Title() { return program->main_window()->title_text(); }
};

TEST_F(MainWindowTest, TextLayoutIsCentredWithItsTitleAndButtons) {
  StartText();
  EXPECT_EQ(program->main_window()->frame(), (kit::Rect{2, 1, 78, 23}));
  // Title: the file name centred on column 38, the port from column 63 on.
  EXPECT_EQ(Title(), "Tinweave 3.0" + std::string(19, ' ') + "<no file open>" +
                         std::string(18, ' ') + "Using: LPT1");
  // The fields and the buttons, cell by cell: the golden screen main_window
  // (golden_screens_test.cpp).
}

TEST_F(MainWindowTest, GraphicsLayoutIsEightyByEighteen) {
  WriteConfig();
  ASSERT_TRUE(Start({}));
  ASSERT_TRUE(program->display()->Graphics());
  const kit::Rect f = program->main_window()->frame();
  EXPECT_EQ(f.right - f.left, 80);
  EXPECT_EQ(f.bottom - f.top, 18);
  EXPECT_EQ(f.top, (30 - 18) / 2);
}

TEST_F(MainWindowTest, TitleNameColumns) {
  const std::string named = BuildTitleText("abcdefgh", "LPT2");
  EXPECT_EQ(named.substr(34, 8), "abcdefgh");
  EXPECT_EQ(named.substr(63), "Using: LPT2");
  EXPECT_EQ(BuildTitleText("", "LPT1").substr(31, 14), "<no file open>");
  EXPECT_EQ(BuildTitleText("x", "")[38], 'x');
}

struct Command {
  const char* name;
  std::vector<std::pair<char, char>> picks;  // (menu hotkey, item hotkey) in turn
  std::function<bool(const SetupRecord&)> check;
  const char* shown;  // a text the screen shows afterwards
};

class SettingsCommands : public MainWindowTest, public ::testing::WithParamInterface<Command> {};

TEST_P(SettingsCommands, ChangeTheSetupAndTheStatusPanel) {
  StartText();
  const Command& c = GetParam();
  for (const auto& [menu, item] : c.picks) Choose(menu, item);
  EXPECT_TRUE(c.check(state.setup)) << c.name;
  EXPECT_TRUE(Shows(c.shown)) << c.name << "\n" << ScreenText();
}

// Every Mode and Font item posts its own value: the first item of each menu is chosen
// after another one, so an item that posted nothing would fail as well.
const Command kCommands[] = {
    {"DraftTen",
     {{'m', '7'}, {'m', '1'}},
     [](auto& s) { return s.mode == 0; },
     "Print Mode :    Draft Quality 10 Characters per Inch"},
    {"DraftTwelve",
     {{'m', '2'}},
     [](auto& s) { return s.mode == 1; },
     "Draft Quality 12 Characters per Inch"},
    {"DraftSeventeen",
     {{'m', '3'}},
     [](auto& s) { return s.mode == 2; },
     "Draft Quality 17 Characters per Inch"},
    {"LqTen",
     {{'m', '4'}},
     [](auto& s) { return s.mode == 3 && s.font == 0; },
     "Letter Quality 10 Characters per Inch"},
    {"LqTwelve",
     {{'m', '5'}},
     [](auto& s) { return s.mode == 4; },
     "Letter Quality 12 Characters per Inch"},
    {"LqSeventeen",
     {{'m', '6'}},
     [](auto& s) { return s.mode == 5; },
     "Letter Quality 17 Characters per Inch"},
    {"ProportionalChangesOnlyTheMode",
     {{'m', '7'}},
     [](auto& s) { return s.mode == 6 && s.font == 0 && !s.emphasized; },
     "Letter Quality Proportional Spacing"},
    {"DefaultFont",
     {{'o', '6'}, {'o', '1'}},
     [](auto& s) { return s.font == 0; },
     "Font Selected : Default Font"},
    {"SansSerif", {{'o', '2'}}, [](auto& s) { return s.font == 1; }, "Sans Serif Font"},
    {"Courier", {{'o', '3'}}, [](auto& s) { return s.font == 2; }, "Font Selected : Courier Font"},
    {"Prestige", {{'o', '4'}}, [](auto& s) { return s.font == 3; }, "Prestige Font"},
    {"Script", {{'o', '5'}}, [](auto& s) { return s.font == 4; }, "Script Font"},
    {"BoldPostscript", {{'o', '6'}}, [](auto& s) { return s.font == 5; }, "Bold Postscript Font"},
    {"SubscriptAndSuperscriptBothOn",
     {{'e', '3'}, {'e', '4'}},
     [](auto& s) { return s.subscript == 1 && s.superscript == 1; },
     "Subscript :     ON "},
    {"SubscriptTwiceIsOffAgain",
     {{'e', '3'}, {'e', '3'}},
     [](auto& s) { return !s.subscript; },
     "Subscript :     OFF"},
    {"Emphasized", {{'e', '1'}}, [](auto& s) { return s.emphasized == 1; }, "Emphasized :    ON "},
    {"DoubleStrike",
     {{'e', '2'}},
     [](auto& s) { return s.double_strike == 1; },
     "Double Strike : ON "},
    {"DoubleHeight",
     {{'e', '5'}},
     [](auto& s) { return s.double_height == 1; },
     "Double Height : ON "},
    {"DoubleWidth",
     {{'e', '6'}},
     [](auto& s) { return s.double_width == 1; },
     "Double Width :  ON "},
    {"CharacterSetSwitches",
     {{'c', '1'}},
     [](auto& s) { return s.char_set == 1; },
     "Epson Italic Character Set"},
    {"CharacterSetSwitchesBack",
     {{'c', '1'}, {'c', '1'}},
     [](auto& s) { return s.char_set == 0; },
     "Epson Graphics Character Set"},
    {"IbmEmulation", {{'c', '7'}}, [](auto& s) { return s.emulation == 1; }, "IBM Proprinter"},
    {"EmulationResetsTheCharacterSet",
     {{'c', '1'}, {'c', '6'}},
     [](auto& s) { return s.emulation == 0 && s.char_set == 0; },
     "Epson Graphics Character Set"},
    {"IbmCharacterSets",
     {{'c', '7'}, {'c', '1'}},
     [](auto& s) { return s.char_set == 1; },
     "Proprinter Character Set 2"},
    {"PortSteps", {{'c', '2'}, {'c', '2'}}, [](auto& s) { return s.port == 2; }, "Using: LPT3"},
    {"PortWrapsToLpt1",
     {{'c', '2'}, {'c', '2'}, {'c', '2'}},
     [](auto& s) { return s.port == 0; },
     "Using: LPT1"},
};

INSTANTIATE_TEST_SUITE_P(MainWindow, SettingsCommands, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, CustomEmulationShowsTheNamesOfTheConfiguration) {
  ConfigRecord config = BuiltinConfig();
  const std::string forty = "Forty Character Custom Printer Name 1234";
  ASSERT_EQ(forty.size(), 40u);
  SetFieldText(config.custom_name, forty);
  SetFieldText(config.custom_set1_name, "Custom Set One");
  WriteConfig(config);
  ASSERT_TRUE(Start({"-T"}));
  Choose('c', '8');
  EXPECT_EQ(+state.setup.emulation, 2);
  EXPECT_TRUE(Shows("Printer Emulation :" + forty));
  EXPECT_TRUE(Shows("Character Set :    Custom Set One"));
  EXPECT_EQ(&state.ActiveCodeTable(), &state.config.custom_codes);
}

// A damaged tinweave.cfg whose names have no NUL: the window keeps 40 characters of each,
// as many as the record's field holds without its NUL.
TEST_F(MainWindowTest, CustomNamesWithoutTheirNulAreCutToForty) {
  ConfigRecord config = BuiltinConfig();
  std::memset(config.custom_name, 'N', sizeof config.custom_name);
  std::memset(config.custom_set1_name, 'S', sizeof config.custom_set1_name);
  WriteConfig(config);
  ASSERT_TRUE(Start({"-T"}));
  Choose('c', '8');
  EXPECT_EQ(state.CustomDisplayName(), std::string(40, 'N'));
  EXPECT_EQ(program->main_window()->charset_name(0), std::string(40, 'S'));
}

TEST_F(MainWindowTest, LptCheckingRewritesTheConfigurationEveryTime) {
  StartText();
  Choose('c', '4');
  EXPECT_EQ(ReadBytes(dir / "tinweave.cfg")[42], 0);
  std::filesystem::remove(dir / "tinweave.cfg");
  Choose('c', '4');  // already off: written all the same
  EXPECT_EQ(ReadBytes(dir / "tinweave.cfg")[42], 0);
  Choose('c', '5');
  EXPECT_EQ(ReadBytes(dir / "tinweave.cfg")[42], 1);
}

TEST_F(MainWindowTest, NumberPromptsStoreInRangeAndKeepTheOldValueOtherwise) {
  StartText();
  struct {
    char item;
    const char* typed;
    std::size_t offset;
    std::int16_t expected;
  } cases[] = {
      {'1', "66", offsetof(SetupRecord, page_lines), 66},
      {'2', "0", offsetof(SetupRecord, page_inches), 11},  // below 1..255: stays
      {'2', "12", offsetof(SetupRecord, page_inches), 12},
      {'3', "86", offsetof(SetupRecord, feed_amount), 12},  // above 1..85: stays
      {'3', "8", offsetof(SetupRecord, feed_amount), 8},
      {'4', "0", offsetof(SetupRecord, skip_perforation), 0},
      {'4', "3", offsetof(SetupRecord, skip_perforation), 3},
  };
  for (const auto& c : cases) {
    Choose('p', c.item);
    text.Type(c.typed);
    text.PressKey(Key::kEnter);  // checks the number
    text.Alt('o');
    Run();
    EXPECT_EQ(Int16At(state.setup, c.offset).Get(), c.expected) << c.item << " " << c.typed;
    EXPECT_EQ(program->windows()->Front(), program->main_window());
  }
  // Cancel stores nothing.
  Choose('p', '1');
  text.Type("99");
  text.Alt('c');
  Run();
  EXPECT_EQ(+state.setup.page_lines, 66);
}

// The paper feed prompt names the unit of the emulation's printer: ESC A n is n/60 inch
// on the EPSON (24-pin) printer, n/72 on the Proprinter.
TEST_F(MainWindowTest, FeedPromptNamesTheUnitOfTheEmulationsPrinter) {
  StartText();
  for (const auto& [emulation_item, unit] :
       std::vector<std::pair<char, std::string>>{{'6', "60th"}, {'7', "72nd"}}) {
    Choose('c', emulation_item);
    Choose('p', '3');
    EXPECT_TRUE(Shows("Enter paper feed amount in " + unit + " of an inch (1 to 85)")) << unit;
    text.Alt('c');
    Run();
  }
}

TEST_F(MainWindowTest, MouseOpensAMenuAndChoosesAnItem) {
  StartText();
  const int bar_row = program->main_window()->frame().top + 1;
  const int mode_column = Row(bar_row).find("Mode");
  text.Click(mode_column, bar_row);
  Run();
  const int item_row = [&] {
    for (int r = 0; r < 25; ++r)
      if (Row(r).find("5 LQ 12 CPI") != std::string::npos) return r;
    return -1;
  }();
  ASSERT_GE(item_row, 0);
  text.Click(static_cast<int>(Row(item_row).find("5 LQ 12 CPI")), item_row);
  Run();
  EXPECT_EQ(+state.setup.mode, 4);
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

// Setters only mark the screen changed: the loop paints and presents it once per event it
// handles, however many fields the event changed.
TEST_F(MainWindowTest, EachEventIsPaintedAndPresentedOnce) {
  WriteSetup("office.tw", [] {
    SetupRecord s = BuiltinSetup();
    s.mode = 6;
    s.emphasized = 1;
    SetFieldText(s.description, "Office");
    return s;
  }());
  const struct {
    const char* command;
    std::function<void(kit::HeadlessDisplay&)> keys;
    int events;  // the events the keys cause, each of which changes the screen
  } cases[] = {
      // Alt+E opens the pull-down; 1 closes it and posts the toggle, which turns Emphasized
      // on.
      {"toggle", [](kit::HeadlessDisplay& d) { d.Alt('e'), d.TypeChar('1'); }, 3},
      // Alt+M opens it; Esc closes it.
      {"pull-down opened and closed",
       [](kit::HeadlessDisplay& d) { d.Alt('m'), d.PressKey(Key::kEscape); }, 2},
      // Alt+F, R: the menu, then every field of the setup back to its default.
      {"Reset to Default", [](kit::HeadlessDisplay& d) { d.Alt('f'), d.TypeChar('r'); }, 2},
      // Alt+F, O: the menu, the chooser; Enter on its line queues the chooser's close and
      // the reading of the file, which changes the title and every field.
      {"Open",
       [](kit::HeadlessDisplay& d) { d.Alt('f'), d.TypeChar('o'), d.PressKey(Key::kEnter); }, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    StartText();
    c.keys(text);
    const int before = text.Presents();
    int handled = 0;
    kit::Event event;
    while (program->events()->GetEvent(event, kit::GetMode::kNoWait)) {
      const int at_event = text.Presents();
      program->windows()->HandleEvent(event);
      EXPECT_EQ(text.Presents(), at_event) << "a handler presented by itself";
      program->windows()->Update();  // what the loop does after each event
      handled += text.Presents() - at_event;
      EXPECT_LE(text.Presents() - at_event, 1);
    }
    EXPECT_EQ(text.Presents() - before, c.events);
    EXPECT_EQ(handled, c.events);
    program.reset();
    state = ProgramState();
  }
}

}  // namespace
}  // namespace tw::test
