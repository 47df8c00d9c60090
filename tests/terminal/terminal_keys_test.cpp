/*
 * Checks the three terminal_keys converters that turn ncurses input into RawInput: FromChar for
 * wide characters, FromKeyCode for ncurses key codes and FromMouse for MEVENT reports. Each test
 * drives a converter with a table of inputs and compares the resulting type, key, CP437 byte and
 * modifier bits. A false return means the input produces no RawInput, and several cases expect
 * exactly that.
 */
#include "ui/kit/terminal/terminal_keys.hpp"

#include <gtest/gtest.h>

namespace tw::kit {
namespace {

using terminal_keys::FromChar;
using terminal_keys::FromKeyCode;
using terminal_keys::FromMouse;

// For a kKey input, ch holds the CP437 byte of a typed character and is 0 for named keys.
struct Expected {
  Key key;
  std::uint8_t ch;
  std::uint8_t modifiers;
};

void ExpectKey(const RawInput& in, const Expected& e) {
  EXPECT_EQ(in.type, RawInput::Type::kKey);
  EXPECT_EQ(in.key, e.key);
  EXPECT_EQ(in.ch, e.ch);
  EXPECT_EQ(in.modifiers, e.modifiers);
}

// Printable characters become their CP437 byte, so U+00E9 gives 0x82 and U+2591 gives 0xB0.
// Control codes 1 to 26 become Ctrl plus a letter: 24 gives 'a' + 23 = 'x'.
TEST(TerminalKeys, CharactersBecomeCp437OrKeys) {
  const struct {
    wint_t ch;
    Expected expected;
  } cases[] = {
      {L'a', {Key::kChar, 'a', 0}},    {L' ', {Key::kChar, ' ', 0}},
      {0x00E9, {Key::kChar, 0x82, 0}}, {0x2591, {Key::kChar, 0xB0, 0}},
      {L'\r', {Key::kEnter, 0, 0}},    {L'\n', {Key::kEnter, 0, 0}},
      {L'\t', {Key::kTab, 0, 0}},      {27, {Key::kEscape, 0, 0}},
      {127, {Key::kBackspace, 0, 0}},  {8, {Key::kBackspace, 0, 0}},
      {1, {Key::kChar, 'a', kCtrl}},   {24, {Key::kChar, 'x', kCtrl}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << c.ch);
    RawInput in;
    ASSERT_TRUE(FromChar(c.ch, in));
    ExpectKey(in, c.expected);
  }
}

// Code 3 comes out as kInterrupt rather than as 'c' with kCtrl.
TEST(TerminalKeys, CtrlCWithoutSignalsStillInterrupts) {
  RawInput in;
  ASSERT_TRUE(FromChar(3, in));
  EXPECT_EQ(in.type, RawInput::Type::kInterrupt);
}

TEST(TerminalKeys, CharactersWithoutAPcFormAreNotDelivered) {
  RawInput in;
  EXPECT_FALSE(FromChar(0x20AC, in));  // euro sign
  EXPECT_FALSE(FromChar(0x4E2D, in));
}

// Function keys come in groups of twelve: 1–12 plain, 13–24 Shift, 25–36 Ctrl, 37–48 Shift+Ctrl,
// 49–60 Alt. So F(29) is 29 − 24 = F5 with Ctrl, and F(58) is 58 − 48 = F10 with Alt.
TEST(TerminalKeys, KeyCodesWithTheirModifiers) {
  const struct {
    int code;
    Expected expected;
  } cases[] = {
      {KEY_BTAB, {Key::kBackTab, 0, 0}},
      {KEY_ENTER, {Key::kEnter, 0, 0}},
      {KEY_BACKSPACE, {Key::kBackspace, 0, 0}},
      {KEY_DC, {Key::kDelete, 0, 0}},
      {KEY_IC, {Key::kInsert, 0, 0}},
      {KEY_PPAGE, {Key::kPageUp, 0, 0}},
      {KEY_NPAGE, {Key::kPageDown, 0, 0}},
      {KEY_SLEFT, {Key::kLeft, 0, kShift}},
      {KEY_SR, {Key::kUp, 0, kShift}},
      {KEY_F(1), {Key::kF1, 0, 0}},
      {KEY_F(12), {Key::kF12, 0, 0}},
      {KEY_F(13), {Key::kF1, 0, kShift}},
      {KEY_F(24), {Key::kF12, 0, kShift}},
      {KEY_F(29), {Key::kF5, 0, kCtrl}},
      {KEY_F(37), {Key::kF1, 0, kShift | kCtrl}},
      {KEY_F(58), {Key::kF10, 0, kAlt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key code " << c.code);
    RawInput in;
    ASSERT_TRUE(FromKeyCode(c.code, in));
    ExpectKey(in, c.expected);
  }
  RawInput in;
  // F(61) lies past the last group, so it is refused.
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
      {BUTTON1_PRESSED, MouseAction::kPress, 1, 0},
      {BUTTON1_RELEASED, MouseAction::kRelease, 1, 0},
      {BUTTON3_PRESSED | BUTTON_SHIFT, MouseAction::kPress, 3, kShift},
      {BUTTON2_RELEASED | BUTTON_CTRL, MouseAction::kRelease, 2, kCtrl},
      {BUTTON4_PRESSED, MouseAction::kWheelUp, 0, 0},
      {BUTTON5_PRESSED | BUTTON_ALT, MouseAction::kWheelDown, 0, kAlt},
  };
  // The column and row must come through unchanged from x and y. Presses of buttons 4 and 5 become
  // wheel actions with button 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    MEVENT event{};
    event.x = 17;
    event.y = 4;
    event.bstate = c.state;
    RawInput in;
    ASSERT_TRUE(FromMouse(event, in));
    EXPECT_EQ(in.type, RawInput::Type::kMouse);
    EXPECT_EQ(in.action, c.action);
    EXPECT_EQ(in.button, c.button);
    EXPECT_EQ(in.modifiers, c.modifiers);
    EXPECT_EQ(in.column, 17);
    EXPECT_EQ(in.row, 4);
  }
  // A report that carries only a position delivers nothing.
  MEVENT moved{};
  moved.bstate = REPORT_MOUSE_POSITION;
  RawInput in;
  EXPECT_FALSE(FromMouse(moved, in));
}

}  // namespace
}  // namespace tw::kit
