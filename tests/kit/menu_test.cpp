/*
 * Drives one window's menu bar from keys and mouse clicks, and checks three things: which commands
 * come out of the pump, which pull-down menu is left open, and how an open menu is painted. The
 * fixture constructor builds the same window for every test. Each test feeds input to the display
 * and then calls Pump, so the queued events reach the window manager. Items with a command post it
 * into the commands list the tests compare against. The Open item instead runs a function that
 * records into opened. The parameter tables hold key and click sequences with their expected
 * results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.hpp"
#include "ui/kit/decorations.hpp"
#include "ui/kit/menu.hpp"

namespace tw::kit::test {
namespace {

// A main window in the program's manner: border, title, and the menu bar added last.
// Frame (0,0)-(79,20): title on row 0, menu bar on row 1; the entries " &File ",
// " &Mode " and " F&ont " stand at columns 2, 8 and 14.
class MenuTest : public KitTest {
 protected:
  MenuTest() {
    auto window_owned = Make(0, 0, 79, 20);
    window = window_owned.get();
    window->Add(std::make_unique<Border>());
    window->Add(std::make_unique<Title>("Tinweave"));
    // The bar stays owned here while its menus are filled through the raw pointer, and passes to
    // the window only at the end.
    auto bar_owned = std::make_unique<MenuBar>();
    auto* bar = bar_owned.get();
    auto* file = bar->Add(std::make_unique<PullDownMenu>(" &File "));
    file->Add(std::make_unique<MenuItem>("&Open...",
                                         [this](WindowObject* item, const Event&, EventType code) {
                                           opened.push_back(code);
                                           // The item must already belong to the fixture's window
                                           // when its function runs.
                                           EXPECT_EQ(item->window(), window);
                                           return code;
                                         }));
    // Reached by F10, Down, Enter: F10 opens File on Open, and Down moves to Save. The letter s
    // also reaches it.
    file->Add(std::make_unique<MenuItem>("&Save", 10601));
    file->Add(std::make_unique<Separator>());
    file->Add(std::make_unique<MenuItem>("E&xit Program", kExit));
    auto* mode = bar->Add(std::make_unique<PullDownMenu>(" &Mode "));
    mode->Add(std::make_unique<MenuItem>("&1 Draft 10 CPI", 10002));
    mode->Add(std::make_unique<MenuItem>("&2 Draft 12 CPI", 10003));
    // Keys skip this separator: from item 1, two Downs reach 10005 and a third wraps back to
    // 10002.
    mode->Add(std::make_unique<Separator>());
    mode->Add(std::make_unique<MenuItem>("&4 LQ 10 CPI", 10005));
    // Font is the last menu, so Left from File wraps here, and Enter then gives 10102.
    auto* font = bar->Add(std::make_unique<PullDownMenu>(" F&ont "));
    font->Add(std::make_unique<MenuItem>("&1 Default", 10102));
    // menu keeps a raw pointer once the window owns the bar. The window itself passes to windows
    // next.
    menu = window->Add(std::move(bar_owned));
    windows.Add(std::move(window_owned));
  }

  RecordingWindow* window = nullptr;
  MenuBar* menu = nullptr;
  // Codes handed to the Open item's function. Every keyboard case expects this to stay empty.
  std::vector<EventType> opened;
};

// One keystroke. When key is kChar, ch holds the typed character and the key itself carries
// nothing more.
struct Input {
  Key key;
  char ch = 0;
  std::uint8_t modifiers = 0;
};
Input K(Key key) {
  return Input{key};
}
Input C(char ch) {
  return Input{Key::kChar, ch};
}
Input Alt(char ch) {
  return Input{Key::kChar, ch, kAlt};
}

// open_after says whether a menu is still open after all keys are pumped.
struct KeyCase {
  const char* name;
  std::vector<Input> keys;
  std::vector<EventType> commands;
  bool open_after = false;
};

class MenuKeys : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeys, ChooseWithTheKeyboard) {
  // All keys are queued before a single Pump, so each case tests the sequence as a whole.
  for (const Input& in : GetParam().keys) {
    if (in.key == Key::kChar)
      display.TypeChar(in.ch, in.modifiers);
    else
      display.PressKey(in.key, in.modifiers);
  }
  Pump();
  EXPECT_EQ(commands, GetParam().commands);
  EXPECT_EQ(menu->IsOpen(), GetParam().open_after);
  EXPECT_TRUE(opened.empty());
}

// Alt+m opens Mode on its first item, so Enter gives 10002. Up from there wraps to 10005. Escape
// closes the menu, so the Enter after it chooses nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeys,
    ::testing::Values(
        KeyCase{"F10OpensTheFirstMenu", {K(Key::kF10), K(Key::kDown), K(Key::kEnter)}, {10601}},
        KeyCase{"AltLetterOpensItsMenu", {Alt('m'), K(Key::kEnter)}, {10002}},
        KeyCase{"AltUpperCaseToo", {Alt('M'), K(Key::kEnter)}, {10002}},
        KeyCase{"DownSkipsSeparators",
                {Alt('m'), K(Key::kDown), K(Key::kDown), K(Key::kEnter)},
                {10005}},
        KeyCase{"UpWrapsToTheLastItem", {Alt('m'), K(Key::kUp), K(Key::kEnter)}, {10005}},
        KeyCase{"DownWrapsToTheFirstItem",
                {Alt('m'), K(Key::kDown), K(Key::kDown), K(Key::kDown), K(Key::kEnter)},
                {10002}},
        KeyCase{"DigitChoosesItsItem", {Alt('m'), C('2')}, {10003}},
        KeyCase{"LetterChoosesItsItem", {K(Key::kF10), C('s')}, {10601}},
        KeyCase{"RightGoesToTheNextMenu", {K(Key::kF10), K(Key::kRight), K(Key::kEnter)}, {10002}},
        KeyCase{"LeftWrapsToTheLastMenu", {K(Key::kF10), K(Key::kLeft), K(Key::kEnter)}, {10102}},
        KeyCase{"AltLetterSwitchesMenus", {Alt('m'), Alt('o'), K(Key::kEnter)}, {10102}},
        KeyCase{"EscClosesWithoutChoosing", {Alt('m'), K(Key::kEscape), K(Key::kEnter)}, {}},
        KeyCase{"UnknownLetterKeepsTheMenuOpen", {Alt('m'), C('q')}, {}, true},
        // Keys the menu does not know stay with it while it is open.
        KeyCase{"TabIsTheMenusWhileOpen", {Alt('m'), K(Key::kTab)}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ExitItemEndsTheLoop) {
  display.Alt('f');
  display.PressKey(Key::kUp);  // wraps past the separator to "Exit Program"
  display.PressKey(Key::kEnter);
  // Pump returns the answers of the handled events, and the last one must be kExit.
  const auto answers = Pump();
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.back(), kExit);
}

TEST_F(MenuTest, ActionItemCallsItsFunctionAndPostsNothing) {
  // Alt+f opens File, then o picks Open by its letter.
  display.Alt('f');
  display.TypeChar('o');
  Pump();
  EXPECT_EQ(opened, (std::vector<EventType>{kSelect}));
  EXPECT_TRUE(commands.empty());
  EXPECT_FALSE(menu->IsOpen());
}

TEST_F(MenuTest, ChosenItemPostsAtTheEndOfTheQueue) {
  display.Alt('m');
  // This first Pump opens Mode with item 1 current before the next events are queued.
  Pump();
  Event enter(kKeyEvent);
  enter.key = Key::kEnter;
  // 10800 is queued first and Enter is put in front of it, so Enter is handled first. The 10002 it
  // chooses still comes after 10800.
  events.PutEvent(10800);
  events.PutEvent(enter, QueuePlace::kFront);
  Pump();
  EXPECT_EQ(commands, (std::vector<EventType>{10800, 10002}));
}

struct ClickCase {
  const char* name;
  std::vector<std::pair<int, int>> clicks;
  std::vector<EventType> commands;
  int open_after;  // index of the open menu, -1 for none
};

class MenuMouse : public MenuTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MenuMouse, ChooseWithTheMouse) {
  // Every click is queued before one Pump.
  for (const auto& [column, row] : GetParam().clicks) display.Click(column, row);
  Pump();
  EXPECT_EQ(commands, GetParam().commands);
  EXPECT_EQ(menu->OpenIndex(), GetParam().open_after);
}

// " &Mode " opens a pop-up at column 8, row 2: items on rows 3, 4, (separator) 6.
INSTANTIATE_TEST_SUITE_P(
    Clicks, MenuMouse,
    ::testing::Values(ClickCase{"ClickOnTheBarOpens", {{9, 1}}, {}, 1},
                      ClickCase{"ClickOnAnItemChooses", {{9, 1}, {12, 6}}, {10005}, -1},
                      ClickCase{"ClickOnTheSeparatorDoesNothing", {{9, 1}, {12, 5}}, {}, 1},
                      ClickCase{"ClickOnTheOpenEntryCloses", {{9, 1}, {10, 1}}, {}, -1},
                      ClickCase{"ClickOnAnotherEntrySwitches", {{9, 1}, {3, 1}}, {}, 0},
                      ClickCase{"ClickElsewhereCloses", {{9, 1}, {50, 15}}, {}, -1},
                      ClickCase{"ClickPastTheEntriesOpensNothing", {{40, 1}}, {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, OpenMenuIsDrawnWithItsBoxHighlightAndShadow) {
  windows.Update();  // the loop's first paint
  // Saved before the menu opens, so the cell can be compared while the shadow covers it and again
  // after the menu closes.
  const Cell under_shadow = display.Screen().At(26, 3);
  display.Alt('m');
  Pump();
  // The bar entry is lit; the pop-up box spans columns 8..25 ("1 Draft 10 CPI" + 4).
  EXPECT_EQ(RoleAt(8, 1), Role::kMenuBarSelected);
  EXPECT_EQ(RoleAt(2, 1), Role::kMenuBar);
  EXPECT_EQ(RoleAt(3, 1), Role::kMenuBarHotkey);  // the "F" of " &File "
  // Box rows: top 2, items 3 and 4, separator 5, item 6, bottom 7. Columns run from 8 to 25.
  EXPECT_EQ(CharAt(8, 2), 0xDA);
  EXPECT_EQ(CharAt(25, 2), 0xBF);
  EXPECT_EQ(CharAt(8, 7), 0xC0);
  EXPECT_EQ(CharAt(8, 5), 0xC3);  // separator
  // Item text starts at column 10, two cells inside the left edge.
  EXPECT_EQ(Row(3).substr(10, 14), "1 Draft 10 CPI");
  // Item 1 is current, so it uses the selected roles, while item 2 keeps the plain ones.
  EXPECT_EQ(RoleAt(10, 3), Role::kMenuSelectedHotkey);
  EXPECT_EQ(RoleAt(11, 3), Role::kMenuSelected);
  EXPECT_EQ(RoleAt(10, 4), Role::kMenuHotkey);
  EXPECT_EQ(RoleAt(11, 4), Role::kMenu);
  // The shadow darkens what is below it and keeps its characters.
  EXPECT_EQ(RoleAt(26, 3), Role::kShadow);
  // The shadow takes columns 26 and 27 at the right and row 8 below. The row-8 shadow starts at
  // column 10, so column 9 stays unshaded.
  EXPECT_EQ(RoleAt(27, 7), Role::kShadow);
  EXPECT_EQ(RoleAt(10, 8), Role::kShadow);
  EXPECT_NE(RoleAt(9, 8), Role::kShadow);
  EXPECT_EQ(CharAt(26, 3), under_shadow.ch);

  display.PressKey(Key::kEscape);
  Pump();
  // After Escape the covered cells get back the window's role and the saved role, so closing
  // repaints what the pop-up hid.
  EXPECT_EQ(RoleAt(10, 3), Role::kWindow);
  EXPECT_EQ(RoleAt(26, 3), under_shadow.role);
  EXPECT_EQ(RoleAt(8, 1), Role::kMenuBar);
}

}  // namespace
}  // namespace tw::kit::test
