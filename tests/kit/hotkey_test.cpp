// A text with "&" marks: what it shows, which letter is drawn as the hotkey, and which key
// answers it must agree, on the screen as in the key handling.
#include <gtest/gtest.h>

#include <string>

#include "kit_fixture.hpp"
#include "ui/kit/button.hpp"
#include "ui/kit/hotkey.hpp"

namespace tw::kit::test {
namespace {

struct HotkeyCase {
  const char* name;
  const char* text;
  const char* shown;
  int hotkey_at;  // index in the shown text, -1 when none
  char letter;
};

class HotkeyText : public KitTest, public ::testing::WithParamInterface<HotkeyCase> {};

TEST_P(HotkeyText, ShownTextHotkeyAndKeyAgree) {
  const HotkeyCase& c = GetParam();
  std::string shown;
  int hotkey_at = -1;
  ForEachShown(c.text, [&](std::uint8_t ch, bool is_hotkey) {
    if (is_hotkey) hotkey_at = static_cast<int>(shown.size());
    shown += static_cast<char>(ch);
    return true;
  });
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(hotkey_at, c.hotkey_at);
  EXPECT_EQ(ShownLength(c.text), shown.size());
  EXPECT_EQ(HotkeyOf(c.text), c.letter);

  // Drawn as a button (the focused one, as the window's only object): the shown text, with
  // the hotkey role on that one cell.
  auto window_owned = Make(0, 0, 79, 24);
  auto* window = window_owned.get();
  auto* button = window->Add(std::make_unique<Button>(2, 2, 20, c.text, 10700));
  windows.Add(std::move(window_owned));
  const Rect area = window->AreaOf(*button);
  const std::string row = Row(area.top).substr(area.left, 20);
  const auto start = row.find(c.shown);
  ASSERT_NE(start, std::string::npos) << "[" << row << "]";
  for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
    const Role role = RoleAt(area.left + static_cast<int>(start) + i, area.top);
    const bool hot = role == Role::kButtonHotkey || role == Role::kButtonFocusedHotkey;
    EXPECT_EQ(hot, i == c.hotkey_at) << "cell " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HotkeyText,
    ::testing::Values(HotkeyCase{"First", "&OK", "OK", 0, 'O'},
                      HotkeyCase{"Inside", "Send &Line Feed", "Send Line Feed", 5, 'L'},
                      HotkeyCase{"LowerCaseAnswersUpper", "e&xit", "exit", 1, 'X'},
                      HotkeyCase{"DoubledIsPlain", "A&&B", "A&B", -1, 0},
                      HotkeyCase{"DoubledThenMark", "A&&&B", "A&B", 2, 'B'},
                      HotkeyCase{"LoneMarkAtTheEndIsShown", "Save&", "Save&", -1, 0},
                      HotkeyCase{"NoMark", "Plain", "Plain", -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::kit::test
