/*
 * Tests focus order, button presses and Escape in a dialog made by DialogTest::Build. Build adds a
 * border, a title, a label, a text field, a list and two buttons to a RecordingWindow and hands it
 * to the window manager. Record turns a name into a user function that logs "name:code" into calls
 * and returns the code unchanged. Tests compare calls and the fixture's commands after Pump. OK
 * and the field get recording functions and Cancel gets none, so Cancel's value reaches the window
 * as a command.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.hpp"
#include "ui/kit/button.hpp"
#include "ui/kit/decorations.hpp"
#include "ui/kit/list.hpp"
#include "ui/kit/static_text.hpp"
#include "ui/kit/string_field.hpp"

namespace tw::kit::test {
namespace {

// A dialog in the program's manner: border, title, a prompt, a field, a list and two
// buttons, the field and the buttons in this order of adding.
class DialogTest : public KitTest {
 protected:
  // The dialog is modal by default; the Escape test builds it with kNone as well.
  void Build(WindowOption options = WindowOption::kModal) {
    auto window_owned = Make(10, 5, 70, 20, options);
    window = window_owned.get();
    window->Add(std::make_unique<Border>());
    window->Add(std::make_unique<Title>("Enter"));
    window->Add(std::make_unique<Label>(2, 1, "Name:"));
    // The field is 15 cells wide and takes at most 8 characters.
    field = window->Add(std::make_unique<TextField>(8, 1, 15, "office", 8));
    list = window->Add(std::make_unique<List>(2, 3, 30, 4));
    ok = window->Add(std::make_unique<Button>(5, 12, 12, "&OK", 10700, Record("OK")));
    cancel = window->Add(std::make_unique<Button>(25, 12, 12, "&Cancel", 10701));
    field->SetUserFunction(Record("field"));
    windows.Add(std::move(window_owned));
  }

  // The name is captured by value, since the function runs long after Record returns. Returning
  // the code unchanged lets the kit go on as it would without a function.
  UserFunction Record(std::string name) {
    return [this, name](WindowObject*, const Event&, EventType code) {
      calls.push_back(name + ":" + std::to_string(code));
      return code;
    };
  }

  // These point into objects owned by the window, which the manager owns once Build has run; they
  // stay null until then.
  RecordingWindow* window = nullptr;
  TextField* field = nullptr;
  List* list = nullptr;
  Button* ok = nullptr;
  Button* cancel = nullptr;
  std::vector<std::string> calls;
};

// The border, title and label take no input, so the focus starts on the field.
TEST_F(DialogTest, OpensOnTheFirstObjectThatTakesInput) {
  Build();
  EXPECT_EQ(window->Focus(), field);
}

TEST_F(DialogTest, TabAndShiftTabFollowTheOrderOfAdding) {
  Build();
  std::vector<WindowObject*> seen;
  // Four Tabs go to list, OK and Cancel, then wrap to the field; BackTab from the field wraps back
  // to Cancel.
  for (Key key : {Key::kTab, Key::kTab, Key::kTab, Key::kTab, Key::kBackTab, Key::kBackTab}) {
    display.PressKey(key);
    Pump();
    seen.push_back(window->Focus());
  }
  EXPECT_EQ(seen, (std::vector<WindowObject*>{list, ok, cancel, field, cancel, ok}));
}

// The list and Cancel have no function, so only the field and OK log their leaving, both with code
// -13.
TEST_F(DialogTest, FocusLeavingCallsTheUserFunctionOnce) {
  Build();
  display.PressKey(Key::kTab);  // the field loses the focus
  display.PressKey(Key::kTab);  // to OK
  display.PressKey(Key::kTab);  // OK loses it
  Pump();
  EXPECT_EQ(calls, (std::vector<std::string>{"field:-13", "OK:-13"}));
}

// keys are pressed after two Tabs put the focus on OK, unless alt is set; then Alt with that
// letter is pressed instead, and keys follow it.
struct PressCase {
  const char* name;
  std::vector<Key> keys;  // after Tab to the OK button
  char alt = 0;
  std::vector<EventType> commands;
  std::vector<std::string> calls;
};

class Pressing : public DialogTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(Pressing, ButtonsActOnTheirKeys) {
  Build();
  if (GetParam().alt) {
    display.Alt(GetParam().alt);
  } else {
    display.PressKey(Key::kTab);
    display.PressKey(Key::kTab);
  }
  // Key::kChar in a case stands for a typed space.
  for (Key key : GetParam().keys) {
    if (key == Key::kChar)
      display.TypeChar(' ');
    else
      display.PressKey(key);
  }
  Pump();
  EXPECT_EQ(commands, GetParam().commands);
  EXPECT_EQ(calls, GetParam().calls);
}

// Every case but the last logs the field losing the focus first. Alt+C focuses and presses Cancel,
// then Enter presses it again, so 10701 arrives twice. 'z' matches no hotkey, so the focus stays
// on the field and nothing is logged.
INSTANTIATE_TEST_SUITE_P(
    Keys, Pressing,
    ::testing::Values(
        // OK has a user function: it is called, and nothing is posted.
        PressCase{"EnterOnFocusedButton", {Key::kEnter}, 0, {}, {"field:-13", "OK:1002"}},
        PressCase{"SpaceOnFocusedButton", {Key::kChar}, 0, {}, {"field:-13", "OK:1002"}},
        // Cancel has none: its value reaches the window through the queue.
        PressCase{"AltHotkeyPressesAndFocuses", {Key::kEnter}, 'c', {10701, 10701}, {"field:-13"}},
        PressCase{"AltHotkeyIsCaseBlind", {}, 'O', {}, {"field:-13", "OK:1002"}},
        PressCase{"AltWithoutAHotkeyDoesNothing", {}, 'z', {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, ClicksFocusAndPressButtons) {
  Build();
  const Rect area = window->AreaOf(*cancel);
  // The click lands three cells into Cancel's area, on its top row.
  display.Click(area.left + 3, area.top);
  Pump();
  EXPECT_EQ(window->Focus(), cancel);
  EXPECT_EQ(commands, (std::vector<EventType>{10701}));
  // A press released away from the button does not press it.
  commands.clear();
  display.Mouse(MouseAction::kPress, area.left + 3, area.top);
  display.Mouse(MouseAction::kRelease, area.left + 3, area.top + 2);
  Pump();
  EXPECT_TRUE(commands.empty());
}

struct EscapeCase {
  const char* name;
  WindowOption options;
  bool closes;
};

class Escape : public DialogTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(Escape, ClosesTheFrontDialogOnly) {
  // The plain main window is added first, so the dialog built after it is the front one.
  auto* main_window = windows.Add(Make(0, 0, 79, 24));
  Build(GetParam().options);
  display.PressKey(Key::kEscape);
  const auto answers = Pump();
  EXPECT_EQ(windows.Shows(window), !GetParam().closes);
  EXPECT_TRUE(windows.Shows(main_window));
  if (!GetParam().closes) return;
  EXPECT_EQ(answers.back(), kClose);
}

INSTANTIATE_TEST_SUITE_P(Windows, Escape,
                         ::testing::Values(EscapeCase{"ModalDialog", WindowOption::kModal, true},
                                           EscapeCase{"OrdinaryWindow", WindowOption::kNone,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, ScreenShowsTheFocusedButtonAndHotkeys) {
  Build();
  const Rect area = window->AreaOf(*ok);
  // "&OK" centred in 12 cells: "O" is the hotkey letter.
  const int o_column = area.left + (12 - 2) / 2;
  EXPECT_EQ(CharAt(o_column, area.top), 'O');
  EXPECT_EQ(RoleAt(o_column, area.top), Role::kButtonHotkey);
  EXPECT_EQ(RoleAt(o_column + 1, area.top), Role::kButton);
  // Two Tabs move the focus from the field through the list to OK, so its cells take the focused
  // roles.
  display.PressKey(Key::kTab);
  display.PressKey(Key::kTab);
  Pump();
  EXPECT_EQ(RoleAt(o_column, area.top), Role::kButtonFocusedHotkey);
  EXPECT_EQ(RoleAt(o_column + 1, area.top), Role::kButtonFocused);
  EXPECT_FALSE(display.CursorVisible());  // no text cursor on a button
}

}  // namespace
}  // namespace tw::kit::test
