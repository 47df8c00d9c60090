// Which mouse buttons act: only the left one presses buttons, opens and chooses menus,
// makes a list line current (and acts on it with two clicks) and puts the focus in a
// field; the middle and the right button do nothing anywhere, and the wheel scrolls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.hpp"
#include "ui/kit/button.hpp"
#include "ui/kit/decorations.hpp"
#include "ui/kit/list.hpp"
#include "ui/kit/menu.hpp"
#include "ui/kit/string_field.hpp"

namespace tw::kit::test {
namespace {

// kButtonCommand is posted by the Go button, kItemCommand by the only menu item.
constexpr EventType kButtonCommand = 10700;
constexpr EventType kItemCommand = 10002;

class MouseButtonsTest : public KitTest {
 protected:
  MouseButtonsTest() {
    auto window_owned = Make(0, 0, 79, 20);
    window = window_owned.get();
    window->Add(std::make_unique<Border>());
    window->Add(std::make_unique<Title>("Tinweave"));
    auto bar_owned = std::make_unique<MenuBar>();
    auto* bar = bar_owned.get();
    auto* mode = bar->Add(std::make_unique<PullDownMenu>(" &Mode "));
    mode->Add(std::make_unique<MenuItem>("&1 Draft 10 CPI", kItemCommand));
    button = window->Add(std::make_unique<Button>(40, 2, 12, "&Go", kButtonCommand));
    field = window->Add(std::make_unique<TextField>(40, 6, 10, "text", 10));
    list = window->Add(std::make_unique<List>(2, 2, 20, 4));
    // Eight lines in a list four rows high, so the list has something to scroll.
    for (int i = 0; i < 8; ++i) {
      auto* line = list->Add(std::make_unique<TextField>(0, 0, 20, "line" + std::to_string(i), 20));
      // Counts only kSelect events. The two-click check expects exactly one, and only for the left
      // button.
      line->SetUserFunction([this](WindowObject*, const Event& event, EventType code) {
        if (event.type == kSelect) ++line_actions;
        return code;
      });
    }
    menu = window->Add(std::move(bar_owned));
    windows.Add(std::move(window_owned));
  }

  // Press and release go to the same cell with the same button. Neither is acted on until the next
  // Pump.
  void ClickWith(std::uint8_t mouse_button, int column, int row) {
    display.Mouse(MouseAction::kPress, column, row, mouse_button);
    display.Mouse(MouseAction::kRelease, column, row, mouse_button);
  }
  // A cell inside an object, on the screen.
  Rect On(const WindowObject& object) const { return window->AreaOf(object); }

  RecordingWindow* window = nullptr;
  MenuBar* menu = nullptr;
  Button* button = nullptr;
  TextField* field = nullptr;
  List* list = nullptr;
  int line_actions = 0;
};

struct ButtonCase {
  const char* name;
  // 1, 2 and 3 are the left, middle and right buttons, as the instantiation names them.
  std::uint8_t mouse_button;
  // Whether every target in the test should respond to this button.
  bool acts;
};

class MouseButtons : public MouseButtonsTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MouseButtons, PressButtonChooseMenuItemActOnListLineFocusField) {
  const ButtonCase& c = GetParam();
  const Rect b = On(*button);
  // Two cells into the button, on its top row.
  ClickWith(c.mouse_button, b.left + 2, b.top);
  Pump();
  // Compared with acts, so one expectation covers both the buttons that act and those that are
  // ignored.
  EXPECT_EQ(commands == std::vector<EventType>{kButtonCommand}, c.acts) << "button";

  // Cleared so the menu-item check sees only its own command.
  commands.clear();
  ClickWith(c.mouse_button, 3, 1);  // " &Mode " on the menu bar
  Pump();
  EXPECT_EQ(menu->OpenIndex() == 0, c.acts) << "menu bar";
  // The item is clicked only when the menu opened, since otherwise there is nothing to choose
  // from.
  if (c.acts) {
    ClickWith(c.mouse_button, 6, 3);  // its first item
    Pump();
    EXPECT_EQ(commands, std::vector<EventType>{kItemCommand}) << "menu item";
  }

  const Rect l = On(*list);
  ClickWith(c.mouse_button, l.left + 1, l.top + 2);
  ClickWith(c.mouse_button, l.left + 1, l.top + 2);
  Pump();
  EXPECT_EQ(list->CurrentIndex() == 2, c.acts) << "list line";
  EXPECT_EQ(line_actions, c.acts ? 1 : 0) << "two clicks on a list line";

  const Rect f = On(*field);
  ClickWith(c.mouse_button, f.left + 1, f.top);
  Pump();
  EXPECT_EQ(window->Focus() == field, c.acts) << "field";
}

INSTANTIATE_TEST_SUITE_P(Buttons, MouseButtons,
                         ::testing::Values(ButtonCase{"Left", 1, true},
                                           ButtonCase{"Middle", 2, false},
                                           ButtonCase{"Right", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The left button opens Mode first. The assert prints the top three rows if it did not.
TEST_F(MouseButtonsTest, RightClickDoesNotCloseAnOpenMenuOrChooseFromIt) {
  ClickWith(1, 3, 1);
  Pump();
  ASSERT_EQ(menu->OpenIndex(), 0) << Row(0) << "\n" << Row(1) << "\n" << Row(2);
  // A right click on the open menu's item cell must neither choose the item nor close the menu.
  ClickWith(3, 6, 3);
  Pump();
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(menu->OpenIndex(), 0);
}

TEST_F(MouseButtonsTest, WheelScrollsTheList) {
  const Rect l = On(*list);
  // A wheel event carries no button, hence 0.
  display.Mouse(MouseAction::kWheelDown, l.left + 1, l.top + 1, 0);
  Pump();
  EXPECT_GT(list->TopIndex(), 0);
  EXPECT_EQ(line_actions, 0);
}

}  // namespace
}  // namespace tw::kit::test
