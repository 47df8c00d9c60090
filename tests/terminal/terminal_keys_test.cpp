#include "ui/kit/terminal/terminal_keys.hpp"

#include <gtest/gtest.h>

namespace tw::kit {
namespace {

using terminal_keys::FromChar;
using terminal_keys::FromKeyCode;
using terminal_keys::FromMouse;

struct Expected {
  Key key;
  std::uint8_t ch;
  std::uint8_t modifiers;
};

void ExpectKey(const RawInput& in, const Expected& e) {
  EXPECT_EQ(in.type, RawInput::Type::Key);
  EXPECT_EQ(in.key, e.key);
  EXPECT_EQ(in.ch, e.ch);
  EXPECT_EQ(in.modifiers, e.modifiers);
}

TEST(TerminalKeys, CharactersBecomeCp437OrKeys) {
  const struct {
    wint_t ch;
    Expected expected;
  } cases[] = {
      {L'a', {Key::Char, 'a', 0}},    {L' ', {Key::Char, ' ', 0}},  {0x00E9, {Key::Char, 0x82, 0}},
      {0x2591, {Key::Char, 0xB0, 0}}, {L'\r', {Key::Enter, 0, 0}},  {L'\n', {Key::Enter, 0, 0}},
      {L'\t', {Key::Tab, 0, 0}},      {27, {Key::Escape, 0, 0}},    {127, {Key::Backspace, 0, 0}},
      {8, {Key::Backspace, 0, 0}},    {1, {Key::Char, 'a', kCtrl}}, {24, {Key::Char, 'x', kCtrl}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << c.ch);
    RawInput in;
    ASSERT_TRUE(FromChar(c.ch, in));
    ExpectKey(in, c.expected);
  }
}

TEST(TerminalKeys, CtrlCWithoutSignalsStillInterrupts) {
  RawInput in;
  ASSERT_TRUE(FromChar(3, in));
  EXPECT_EQ(in.type, RawInput::Type::Interrupt);
}

TEST(TerminalKeys, CharactersWithoutAPcFormAreNotDelivered) {
  RawInput in;
  EXPECT_FALSE(FromChar(0x20AC, in));  // euro sign
  EXPECT_FALSE(FromChar(0x4E2D, in));
}

TEST(TerminalKeys, KeyCodesWithTheirModifiers) {
  const struct {
    int code;
    Expected expected;
  } cases[] = {
      {KEY_BTAB, {Key::BackTab, 0, 0}},
      {KEY_ENTER, {Key::Enter, 0, 0}},
      {KEY_BACKSPACE, {Key::Backspace, 0, 0}},
      {KEY_DC, {Key::Delete, 0, 0}},
      {KEY_IC, {Key::Insert, 0, 0}},
      {KEY_PPAGE, {Key::PageUp, 0, 0}},
      {KEY_NPAGE, {Key::PageDown, 0, 0}},
      {KEY_SLEFT, {Key::Left, 0, kShift}},
      {KEY_SR, {Key::Up, 0, kShift}},
      {KEY_F(1), {Key::F1, 0, 0}},
      {KEY_F(12), {Key::F12, 0, 0}},
      {KEY_F(13), {Key::F1, 0, kShift}},
      {KEY_F(24), {Key::F12, 0, kShift}},
      {KEY_F(29), {Key::F5, 0, kCtrl}},
      {KEY_F(37), {Key::F1, 0, kShift | kCtrl}},
      {KEY_F(58), {Key::F10, 0, kAlt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key code " << c.code);
    RawInput in;
    ASSERT_TRUE(FromKeyCode(c.code, in));
    ExpectKey(in, c.expected);
  }
  RawInput in;
  EXPECT_FALSE(FromKeyCode(KEY_F(61), in));
  EXPECT_FALSE(FromKeyCode(KEY_PRINT, in));
}

TEST(TerminalKeys, MouseReports) {
  const struct {
    mmask_t state;
    MouseAction action;
    std::uint8_t button;
    std::uint8_t modifiers;
  } cases[] = {
      {BUTTON1_PRESSED, MouseAction::Press, 1, 0},
      {BUTTON1_RELEASED, MouseAction::Release, 1, 0},
      {BUTTON3_PRESSED | BUTTON_SHIFT, MouseAction::Press, 3, kShift},
      {BUTTON2_RELEASED | BUTTON_CTRL, MouseAction::Release, 2, kCtrl},
      {BUTTON4_PRESSED, MouseAction::WheelUp, 0, 0},
      {BUTTON5_PRESSED | BUTTON_ALT, MouseAction::WheelDown, 0, kAlt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    MEVENT event{};
    event.x = 17;
    event.y = 4;
    event.bstate = c.state;
    RawInput in;
    ASSERT_TRUE(FromMouse(event, in));
    EXPECT_EQ(in.type, RawInput::Type::Mouse);
    EXPECT_EQ(in.action, c.action);
    EXPECT_EQ(in.button, c.button);
    EXPECT_EQ(in.modifiers, c.modifiers);
    EXPECT_EQ(in.column, 17);
    EXPECT_EQ(in.row, 4);
  }
  MEVENT moved{};
  moved.bstate = REPORT_MOUSE_POSITION;
  RawInput in;
  EXPECT_FALSE(FromMouse(moved, in));
}

}  // namespace
}  // namespace tw::kit
