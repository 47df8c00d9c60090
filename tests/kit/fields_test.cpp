/*
 * Tests text and number fields through a headless display and the fixture's window manager. Each
 * test builds a RecordingWindow with Make, adds fields, hands the window to the manager and queues
 * keys or clicks on the display. Pump then runs the queued input through the manager, and the test
 * checks the field's text, its value or the screen cells. TextEditing replays a table of strokes
 * against a lone field, which opens focused with its whole text marked. IntegerCheck crosses a
 * table of number entries with Tab and Enter as the key that ends each entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.hpp"
#include "ui/kit/button.hpp"
#include "ui/kit/integer_field.hpp"
#include "ui/kit/string_field.hpp"

namespace tw::kit::test {
namespace {

// One scripted input: a named key, or a typed character when key is Key::kChar; ch is ignored for
// every other key.
struct Stroke {
  Key key;
  char ch = 0;
};
// K and C let a table mix keys and characters in one initializer list.
Stroke K(Key key) {
  return Stroke{key, 0};
}
Stroke C(char ch) {
  return Stroke{Key::kChar, ch};
}

// Only queues the strokes on the display, in order; nothing reaches the field until the caller
// runs Pump.
void Script(HeadlessDisplay& display, const std::vector<Stroke>& strokes) {
  for (const Stroke& s : strokes) {
    if (s.key == Key::kChar)
      display.TypeChar(s.ch);
    else
      display.PressKey(s.key);
  }
}

// One table row: the field opens with start as its text and max_length as its limit, then strokes
// are typed; expected is the text after Pump, and name becomes the test's name.
struct EditCase {
  const char* name;
  std::string start;
  int max_length;
  std::vector<Stroke> strokes;
  std::string expected;
};

class TextEditing : public KitTest, public ::testing::WithParamInterface<EditCase> {};

// The 20-cell field is the window's only object, so it holds the focus. In
// "TypingReplacesTheMarkedText", "Letters" opens fully marked, 'a' replaces it and 'b' is
// appended, giving "ab".
TEST_P(TextEditing, FieldEntersMarkedAndEdits) {
  auto window_owned = Make(0, 0, 60, 10);
  auto* window = window_owned.get();
  auto* field =
      window->Add(std::make_unique<TextField>(2, 1, 20, GetParam().start, GetParam().max_length));
  // The window is handed to the manager only after its fields are added; the test keeps reaching
  // window and field through raw pointers taken before the move.
  windows.Add(std::move(window_owned));
  Script(display, GetParam().strokes);
  Pump();
  EXPECT_EQ(field->Text(), GetParam().expected);
}

// In "MaximumLengthStopsTyping", End unmarks "Letters" (7 characters) and the limit of 8 lets only
// '1' in. In "MarkedTextMayBeReplacedAtFullLength", a full field still takes 'Z' over its mark.
// The last case types 22 characters into 20 cells, so scrolling must drop none.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextEditing,
    ::testing::Values(
        EditCase{"TypingReplacesTheMarkedText", "Letters", 40, {C('a'), C('b')}, "ab"},
        EditCase{"RightUnmarksAtTheEnd", "Letters", 40, {K(Key::kRight), C('!')}, "Letters!"},
        EditCase{"LeftUnmarksAtTheStart", "Letters", 40, {K(Key::kLeft), C('x')}, "xLetters"},
        EditCase{"BackspaceEatsTheMarkedText", "Letters", 40, {K(Key::kBackspace)}, ""},
        EditCase{"DeleteEatsTheMarkedText", "Letters", 40, {K(Key::kDelete), C('q')}, "q"},
        EditCase{"BackspaceAtTheEnd", "Letters", 40, {K(Key::kEnd), K(Key::kBackspace)}, "Letter"},
        EditCase{"DeleteAtTheStart", "Letters", 40, {K(Key::kHome), K(Key::kDelete)}, "etters"},
        EditCase{"InsertInTheMiddle",
                 "abcd",
                 40,
                 {K(Key::kHome), K(Key::kRight), K(Key::kRight), C('-')},
                 "ab-cd"},
        EditCase{
            "BackspaceAtTheStartDoesNothing", "ab", 40, {K(Key::kHome), K(Key::kBackspace)}, "ab"},
        EditCase{"MaximumLengthStopsTyping",
                 "Letters",
                 8,
                 {K(Key::kEnd), C('1'), C('2'), C('3')},
                 "Letters1"},
        EditCase{"MarkedTextMayBeReplacedAtFullLength", "12345678", 8, {C('Z')}, "Z"},
        EditCase{"TypingPastTheWidthKeepsEveryCharacter",
                 "",
                 40,
                 {C('a'), C('b'), C('c'), C('d'), C('e'), C('f'), C('g'), C('h'),
                  C('i'), C('j'), C('k'), C('l'), C('m'), C('n'), C('o'), C('p'),
                  C('q'), C('r'), C('s'), C('t'), C('u'), C('v')},
                 "abcdefghijklmnopqrstuv"}),
    [](const auto& info) { return std::string(info.param.name); });

using FieldTest = KitTest;

// End unmarks "one", then Tab and BackTab leave the field and come back. Re-entry must mark the
// whole text again, so "new" replaces it instead of being appended.
TEST_F(FieldTest, EnteringAgainMarksTheWholeTextAgain) {
  auto window_owned = Make(0, 0, 60, 10);
  auto* window = window_owned.get();
  auto* first = window->Add(std::make_unique<TextField>(2, 1, 20, "one", 20));
  window->Add(std::make_unique<TextField>(2, 3, 20, "two", 20));
  windows.Add(std::move(window_owned));
  display.PressKey(Key::kEnd);
  display.PressKey(Key::kTab);
  display.PressKey(Key::kBackTab);
  display.Type("new");
  Pump();
  EXPECT_EQ(first->Text(), "new");
}

// No Pump is needed before the first checks: Row and RoleAt call windows.Update, which paints the
// field as it opened. Cells 2..4 hold the marked "abc", and cell 5, just past the text, has the
// focused role and the cursor.
TEST_F(FieldTest, ScreenShowsTheMarkingAndTheCursor) {
  auto window_owned = Make(0, 0, 60, 10);
  auto* window = window_owned.get();
  window->Add(std::make_unique<TextField>(2, 1, 10, "abc", 20));
  windows.Add(std::move(window_owned));
  // No border or title: the client area starts at the frame's corner.
  EXPECT_EQ(Row(1).substr(2, 3), "abc");
  EXPECT_EQ(RoleAt(2, 1), Role::kFieldMarked);
  EXPECT_EQ(RoleAt(4, 1), Role::kFieldMarked);
  EXPECT_EQ(RoleAt(5, 1), Role::kFieldFocused);
  EXPECT_TRUE(display.CursorVisible());
  EXPECT_EQ(display.CursorColumn(), 5);
  EXPECT_EQ(display.CursorRow(), 1);
  // Home clears the marking, so the first cell turns to the plain focused role and the cursor
  // moves to column 2.
  display.PressKey(Key::kHome);
  Pump();
  EXPECT_EQ(RoleAt(2, 1), Role::kFieldFocused);
  EXPECT_EQ(display.CursorColumn(), 2);
}

TEST_F(FieldTest, ClickPlacesTheCursorInAFocusedField) {
  auto window_owned = Make(0, 0, 60, 10);
  auto* window = window_owned.get();
  auto* field = window->Add(std::make_unique<TextField>(2, 1, 10, "abcdef", 20));
  windows.Add(std::move(window_owned));
  // Typing after the click inserts 'X' and keeps "abcdef", so the click also clears the marking
  // that the field opened with.
  display.Click(4, 1);  // already focused: the click moves the cursor before "c"
  display.TypeChar('X');
  Pump();
  EXPECT_EQ(field->Text(), "abXcdef");
}

TEST_F(FieldTest, LongTextScrollsToKeepTheCursorVisible) {
  auto window_owned = Make(0, 0, 60, 10);
  auto* window = window_owned.get();
  window->Add(std::make_unique<TextField>(2, 1, 5, "", 40));
  windows.Add(std::move(window_owned));
  // The field spans columns 2..6. After eight characters it shows "efgh" and a blank cell, and the
  // cursor sits at 2 + 4 = 6.
  display.Type("abcdefgh");
  Pump();
  // Five cells: the last characters and the cursor after them.
  EXPECT_EQ(Row(1).substr(2, 5), "efgh ");
  EXPECT_EQ(display.CursorColumn(), 6);
  EXPECT_EQ(CharAt(7, 1), ' ');  // nothing beyond the field
  EXPECT_EQ(RoleAt(7, 1), Role::kWindow);
}

// A field as wide as its maximum length (the 7-wide number, the 40-character names)
// scrolled by one when full, hiding its first character when opened and while typing.
TEST_F(FieldTest, FullFieldShowsAllItsCharacters) {
  auto window_owned = Make(0, 0, 60, 10);
  auto* window = window_owned.get();
  // Both fields are exactly as wide as their limit. A full field puts the cursor on its last cell
  // (2 + 6 = 8), over the '7', so all seven characters stay in view; Home then End must bring back
  // that same view.
  window->Add(std::make_unique<TextField>(2, 1, 7, "1234567", 7));
  window->Add(std::make_unique<TextField>(2, 3, 7, "", 7));
  windows.Add(std::move(window_owned));
  EXPECT_EQ(Row(1).substr(2, 7), "1234567");
  EXPECT_EQ(display.CursorColumn(), 8);  // on the last cell
  display.PressKey(Key::kTab);
  display.Type("abcdefg");
  Pump();
  EXPECT_EQ(Row(3).substr(2, 7), "abcdefg");
  EXPECT_EQ(display.CursorColumn(), 8);  // on the last cell
  display.PressKey(Key::kHome);
  display.PressKey(Key::kEnd);
  Pump();
  EXPECT_EQ(Row(3).substr(2, 7), "abcdefg");
}

TEST_F(FieldTest, DisplayOnlyFieldShowsTheCallersBufferAndTakesNoFocus) {
  // 41 bytes hold a text of up to 40 characters, the field's limit, with its terminator.
  char status[41] = "Draft 10 CPI";
  const char other[] = "Letter Quality";
  auto window_owned = Make(0, 0, 60, 10);
  auto* window = window_owned.get();
  auto* shown = window->Add(std::make_unique<TextField>(2, 1, 40, status, 40, kDisplayOnly));
  auto* editable = window->Add(std::make_unique<TextField>(2, 3, 10, "x", 10));
  windows.Add(std::move(window_owned));
  // The display-only field comes first but takes no focus, so the window opens on the editable
  // field.
  EXPECT_EQ(window->Focus(), editable);
  EXPECT_EQ(Row(1).substr(2, 12), "Draft 10 CPI");

  // The field keeps no copy: it reads the caller's buffer ...
  status[0] = 'd';
  EXPECT_EQ(shown->Text(), "draft 10 CPI");
  // ... and SetText shows another buffer at once, with no event in between.
  shown->SetText(other);
  // The 16 cells checked are the 14 characters of the new text followed by blanks.
  EXPECT_EQ(Row(1).substr(2, 16), "Letter Quality  ");
  EXPECT_EQ(shown->Text(), "Letter Quality");
  EXPECT_EQ(status[0], 'd');  // the old buffer is not written
}

TEST_F(FieldTest, DisplayOnlyFieldShowsAtMostItsMaximumLength) {
  const char text[] = "0123456789";
  auto window_owned = Make(0, 0, 60, 10);
  auto* window = window_owned.get();
  // The limit of 4 cuts what is read and shown, although the buffer holds ten digits and the field
  // is 20 cells wide.
  auto* shown = window->Add(std::make_unique<TextField>(2, 1, 20, text, 4, kDisplayOnly));
  windows.Add(std::move(window_owned));
  EXPECT_EQ(shown->Text(), "0123");
  EXPECT_EQ(Row(1).substr(2, 6), "0123  ");
}

TEST_F(FieldTest, SetTextOnAnEditableFieldCopiesAndCuts) {
  auto window_owned = Make(0, 0, 60, 10);
  auto* window = window_owned.get();
  auto* field = window->Add(std::make_unique<TextField>(2, 1, 20, "", 5));
  windows.Add(std::move(window_owned));
  std::string source = "abcdefgh";
  // The copy is taken and cut to the limit of 5 inside SetText, so the later change to source
  // never reaches the field.
  field->SetText(source);
  source[0] = 'Z';
  EXPECT_EQ(field->Text(), "abcde");
  EXPECT_EQ(Row(1).substr(2, 6), "abcde ");
}

// One number case: the range text handed to the field, the entries typed one after another, and
// the text and int16_t value expected after Pump.
struct IntegerCase {
  const char* name;
  std::string range;
  std::vector<std::string> entries;  // typed one after the other, each ended by the key
  std::string text;
  std::int16_t value;
};

class IntegerCheck : public KitTest,
                     public ::testing::WithParamInterface<std::tuple<IntegerCase, Key>> {};

TEST_P(IntegerCheck, EntryIsKeptOrGivesWayToTheLastValidValue) {
  const auto& [c, ending] = GetParam();
  auto window_owned = Make(0, 0, 60, 10);
  auto* window = window_owned.get();
  // A number field at (2,1), 7 cells wide, with 12 as its start value; the text field added after
  // it gives Tab a place to move the focus.
  auto* number = window->Add(std::make_unique<NumberField>(2, 1, 7, 12, c.range));
  window->Add(std::make_unique<TextField>(2, 3, 10, "", 10));
  windows.Add(std::move(window_owned));
  // With Tab as the ending, the focus has moved to the text field, so every entry after the first
  // needs BackTab first. An empty entry presses Backspace, which clears the marked text as in
  // TextEditing.
  for (std::size_t i = 0; i < c.entries.size(); ++i) {
    const std::string& entry = c.entries[i];
    if (i > 0 && ending == Key::kTab) display.PressKey(Key::kBackTab);
    if (!entry.empty())
      display.Type(entry);
    else
      display.PressKey(Key::kBackspace);
    display.PressKey(ending);
  }
  Pump();
  EXPECT_EQ(number->Text(), c.text);
  EXPECT_EQ(number->Value(), c.value);
  // The screen must show the rewritten text too; for example, "007" is shown as "7".
  EXPECT_EQ(Row(1).substr(2, c.text.size()), c.text);
}

// Each case runs once per ending key. "AboveRange" rejects 86 against 1..85, so the field shows 12
// again. "LastValidValueWins" accepts 200 and then rejects 300, so 200 is kept rather than 12.
// "Beyond16Bits" types 40000, which is past what the int16_t value can hold.
INSTANTIATE_TEST_SUITE_P(
    Entries, IntegerCheck,
    ::testing::Combine(
        ::testing::Values(IntegerCase{"InRange", "1..85", {"42"}, "42", 42},
                          IntegerCase{"UpperEnd", "1..85", {"85"}, "85", 85},
                          IntegerCase{"LeadingZerosRewritten", "1..85", {"007"}, "7", 7},
                          IntegerCase{"BlanksAndSignRewritten", "1..85", {" +9 "}, "9", 9},
                          IntegerCase{"AboveRange", "1..85", {"86"}, "12", 12},
                          IntegerCase{"BelowRange", "1..85", {"0"}, "12", 12},
                          IntegerCase{"NotANumber", "1..85", {"4x"}, "12", 12},
                          IntegerCase{"Empty", "1..85", {""}, "12", 12},
                          IntegerCase{"Beyond16Bits", "", {"40000"}, "12", 12},
                          IntegerCase{"NegativeRange", "-10..10", {"-5"}, "-5", -5},
                          IntegerCase{"ZeroAllowed", "0..255", {"0"}, "0", 0},
                          IntegerCase{"ListOfRanges", "1..5,10..20", {"15"}, "15", 15},
                          IntegerCase{"GapInListOfRanges", "1..5,10..20", {"7"}, "12", 12},
                          IntegerCase{"LastValidValueWins", "1..255", {"200", "300"}, "200", 200}),
        ::testing::Values(Key::kTab, Key::kEnter)),
    [](const auto& info) {
      // Names come out as, for example, "InRange_FocusLeaves" or "InRange_Enter".
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == Key::kTab ? "_FocusLeaves" : "_Enter");
    });

// The button's function records the number's text when Alt+O acts; "12" shows that the typed 99
// was checked and rejected before the button's function ran.
TEST_F(FieldTest, ButtonHotkeyChecksTheNumberBeforeTheButtonActs) {
  auto window_owned = Make(0, 0, 60, 10);
  auto* window = window_owned.get();
  auto* number = window->Add(std::make_unique<NumberField>(2, 1, 7, 12, "1..85"));
  std::string seen;
  window->Add(std::make_unique<Button>(2, 4, 12, "&OK", 10700,
                                       [&](WindowObject*, const Event&, EventType code) {
                                         seen = number->Text();
                                         return code;
                                       }));
  windows.Add(std::move(window_owned));
  display.Type("99");
  display.Alt('o');
  Pump();
  EXPECT_EQ(seen, "12");
}

}  // namespace
}  // namespace tw::kit::test
