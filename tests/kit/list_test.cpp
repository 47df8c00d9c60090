#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.hpp"
#include "ui/kit/button.hpp"
#include "ui/kit/list.hpp"
#include "ui/kit/scroll_thumb.hpp"

namespace tw::kit::test {
namespace {

// A list in the manner of the setup file chooser: lines that carry their own function,
// in a window whose client area starts at (0,0); the list stands at (1,1), 30 x 5.
class ListTest : public KitTest {
 protected:
  void Build(int lines) {
    auto window_owned = Make(0, 0, 60, 20);
    window = window_owned.get();
    list = window->Add(std::make_unique<List>(1, 1, 30, 5));
    list->SetScrollBar(true);
    for (int i = 0; i < lines; ++i) {
      auto* line = list->Add(std::make_unique<TextField>(0, 0, 30, "line" + std::to_string(i), 30));
      line->SetUserFunction([this, i](WindowObject*, const Event& event, EventType code) {
        calls.push_back(Call{i, event.type, code});
        return code;
      });
    }
    window->Add(std::make_unique<Button>(1, 10, 10, "&OK", 10700));
    windows.Add(std::move(window_owned));
  }

  struct Call {
    int line;
    EventType event;
    EventType code;
    bool operator==(const Call&) const = default;
  };

  // Row on the screen of the list line shown at position `shown`.
  static int RowOf(int shown) { return 1 + shown; }

  RecordingWindow* window = nullptr;
  List* list = nullptr;
  std::vector<Call> calls;
};

struct ClickTiming {
  const char* name;
  int first_line;
  int second_line;
  int hundredths_between;
  bool acts;
};

class DoubleClick : public ListTest, public ::testing::WithParamInterface<ClickTiming> {};

TEST_P(DoubleClick, ActsOnlyOnTwoQuickClicksOnOneLine) {
  Build(3);
  clock.now_ms = 1000;
  display.Click(5, RowOf(GetParam().first_line));
  Pump();
  clock.now_ms += GetParam().hundredths_between * 10;
  display.Click(5, RowOf(GetParam().second_line));
  Pump();
  ASSERT_EQ(calls.size(), 2u);
  // Every click makes its line current and tells the line with the mouse event.
  EXPECT_EQ(calls[0], (Call{GetParam().first_line, kMouseEvent, kSelect}));
  EXPECT_EQ(list->CurrentIndex(), GetParam().second_line);
  // The second one acts (an event of type kSelect, as for Enter) only when quick.
  const EventType second = GetParam().acts ? kSelect : kMouseEvent;
  EXPECT_EQ(calls[1], (Call{GetParam().second_line, second, kSelect}));
}

INSTANTIATE_TEST_SUITE_P(Timing, DoubleClick,
                         ::testing::Values(ClickTiming{"FortyHundredths", 1, 1, 40, true},
                                           ClickTiming{"FortyNineHundredths", 1, 1, 49, true},
                                           ClickTiming{"FiftyHundredths", 1, 1, 50, false},
                                           ClickTiming{"OneSecond", 1, 1, 100, false},
                                           ClickTiming{"DifferentLines", 0, 1, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListTest, ThirdQuickClickStartsAfreshAfterADoubleClick) {
  Build(3);
  for (int i = 0; i < 3; ++i) {
    display.Click(5, RowOf(2));
    Pump();
    clock.now_ms += 100;  // 10 hundredths
  }
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].event, kSelect);
  EXPECT_EQ(calls[2].event, kMouseEvent);
}

TEST_F(ListTest, ClickAcrossMidnightStillCounts) {
  Build(3);
  clock.now_ms = 8'639'990;  // 23:59:59.99
  display.Click(5, RowOf(0));
  Pump();
  clock.now_ms = 100;  // 00:00:00.10 of the next day
  display.Click(5, RowOf(0));
  Pump();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].event, kSelect);
}

TEST_F(ListTest, EnterActsOnTheCurrentLineWithASelectEvent) {
  Build(3);
  display.PressKey(Key::kDown);
  display.PressKey(Key::kEnter);
  Pump();
  EXPECT_EQ(calls, (std::vector<Call>{{1, kSelect, kSelect}}));
}

struct MoveCase {
  const char* name;
  std::vector<Key> keys;
  int current;
  int top;
};

class ListKeys : public ListTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ListKeys, KeysMoveTheCurrentLineAndKeepItInView) {
  Build(12);
  for (Key key : GetParam().keys) display.PressKey(key);
  Pump();
  EXPECT_EQ(list->CurrentIndex(), GetParam().current);
  EXPECT_EQ(list->TopIndex(), GetParam().top);
  EXPECT_TRUE(calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ListKeys,
    ::testing::Values(MoveCase{"UpAtTheTopStays", {Key::kUp}, 0, 0},
                      MoveCase{"DownScrollsAtTheBottom",
                               {Key::kDown, Key::kDown, Key::kDown, Key::kDown, Key::kDown},
                               5,
                               1},
                      MoveCase{"PageDown", {Key::kPageDown}, 5, 1},
                      MoveCase{
                          "PageDownTwiceThenUp", {Key::kPageDown, Key::kPageDown, Key::kUp}, 9, 6},
                      MoveCase{"EndShowsTheLastPage", {Key::kEnd}, 11, 7},
                      MoveCase{"EndThenPageUp", {Key::kEnd, Key::kPageUp}, 6, 6},
                      MoveCase{"HomeAfterEnd", {Key::kEnd, Key::kHome}, 0, 0},
                      MoveCase{"DownAtTheEndStays", {Key::kEnd, Key::kDown}, 11, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListTest, WheelScrollsTheViewWithinItsLines) {
  Build(12);
  display.Mouse(MouseAction::kWheelDown, 5, RowOf(0));
  Pump();
  EXPECT_EQ(list->TopIndex(), 3);
  display.Mouse(MouseAction::kWheelDown, 5, RowOf(0));
  display.Mouse(MouseAction::kWheelDown, 5, RowOf(0));
  Pump();
  EXPECT_EQ(list->TopIndex(), 7);  // 12 lines, 5 shown
  EXPECT_EQ(Row(RowOf(0)).substr(1, 5), "line7");
  display.Mouse(MouseAction::kWheelUp, 5, RowOf(0));
  Pump();
  EXPECT_EQ(list->TopIndex(), 4);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ListTest, ScrollBarArrowsScrollAndClickedLinesCountFromTheTopShown) {
  Build(12);
  const int bar = 1 + 30 - 1;
  display.Click(bar, RowOf(4));  // down arrow
  display.Click(bar, RowOf(4));
  Pump();
  EXPECT_EQ(list->TopIndex(), 2);
  display.Click(5, RowOf(1));
  Pump();
  EXPECT_EQ(list->CurrentIndex(), 3);
  display.Click(bar, RowOf(0));  // up arrow
  Pump();
  EXPECT_EQ(list->TopIndex(), 1);
  EXPECT_EQ(calls, (std::vector<Call>{{3, kMouseEvent, kSelect}}));
}

TEST_F(ListTest, ScreenShowsLinesCurrentLineAndScrollBar) {
  Build(12);
  const int bar = 1 + 30 - 1;
  EXPECT_EQ(Row(RowOf(0)).substr(1, 5), "line0");
  EXPECT_EQ(RoleAt(1, RowOf(0)), Role::kListCurrentFocused);
  EXPECT_EQ(RoleAt(1, RowOf(1)), Role::kList);
  EXPECT_EQ(CharAt(bar, RowOf(0)), 0x18);
  EXPECT_EQ(CharAt(bar, RowOf(4)), 0x19);
  EXPECT_EQ(CharAt(bar, RowOf(1)), 0xFE);  // the thumb at the first line
  display.PressKey(Key::kEnd);
  display.PressKey(Key::kTab);  // focus leaves the list
  Pump();
  EXPECT_EQ(CharAt(bar, RowOf(3)), 0xFE);  // ... and at the last
  EXPECT_EQ(RoleAt(1, RowOf(4)), Role::kListCurrent);
  EXPECT_EQ(Row(RowOf(4)).substr(1, 6), "line11");
}

// The thumb is the part of the list in view: its size the share shown, its place that of the
// view, whatever line is current.
TEST(ScrollThumb, ShowsThePartOfTheListInView) {
  const struct {
    int track, lines, shown, top;
    ScrollThumb thumb;
  } cases[] = {
      {10, 3, 12, 0, {0, 10}},  // the whole list in view fills the trough
      {10, 0, 12, 0, {0, 10}},    {10, 16, 12, 0, {0, 8}},   {10, 16, 12, 2, {1, 8}},
      {10, 16, 12, 4, {2, 8}},  // the last view: down to the arrow
      {10, 100, 12, 0, {0, 1}},   {10, 100, 12, 44, {5, 1}}, {10, 100, 12, 88, {9, 1}},
      {10, 100, 12, 500, {9, 1}},  // a view past the end counts as the last one
      {3, 12, 5, 7, {2, 1}},      {0, 12, 2, 0, {0, 0}},  // no trough between the arrows
  };
  for (const auto& c : cases)
    EXPECT_EQ(ThumbOf(c.track, c.lines, c.shown, c.top), c.thumb)
        << c.lines << " lines, " << c.shown << " shown from " << c.top;
}

// On the screen: the wheel scrolls the view and the thumb with it, while the current line
// stays where it was, out of view.
TEST_F(ListTest, ScrollThumbFollowsTheViewOnTheScreen) {
  const struct {
    int lines;
    int wheel_downs;              // 3 lines each
    std::vector<int> thumb_rows;  // shown positions 1..3 are the trough
  } cases[] = {
      {3, 0, {1, 2, 3}}, {8, 0, {1, 2}}, {8, 1, {2, 3}}, {12, 0, {1}}, {12, 1, {2}}, {12, 3, {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines, " + std::to_string(c.wheel_downs) + " down");
    Build(c.lines);
    for (int i = 0; i < c.wheel_downs; ++i) display.Mouse(MouseAction::kWheelDown, 5, RowOf(0));
    Pump();
    EXPECT_EQ(list->CurrentIndex(), 0);
    const int bar = 1 + 30 - 1;
    std::vector<int> thumb_rows;
    for (int shown = 1; shown <= 3; ++shown)
      if (CharAt(bar, RowOf(shown)) == 0xFE) thumb_rows.push_back(shown);
    EXPECT_EQ(thumb_rows, c.thumb_rows);
    windows.Close(window);
  }
}

TEST_F(ListTest, EmptyListIgnoresKeysAndClicks) {
  Build(0);
  display.PressKey(Key::kEnter);
  display.PressKey(Key::kDown);
  display.Click(5, RowOf(0));
  display.Click(5, RowOf(0));
  Pump();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(list->Current(), nullptr);
}

}  // namespace
}  // namespace tw::kit::test
