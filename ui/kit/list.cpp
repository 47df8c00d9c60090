/*
 * The list keeps its owned lines, the current index and the top visible index. Keys and clicks
 * move the current line through SetCurrent, which also scrolls top_ so the current line stays
 * visible, while Scroll moves top_ alone. Select calls the line's own user function when it has
 * one, otherwise the list's.
 */
#include "ui/kit/list.hpp"

#include <algorithm>
#include <string>

#include "ui/kit/window.hpp"

namespace tw::kit {

namespace {

constexpr int kWheelLines = 3;

}  // namespace

List::List(int column, int row, int width, int height) : WindowObject(column, row, width, height) {}

void List::SetScrollBar(bool on) {
  scroll_bar_ = on;
  Redisplay();
}

void List::Adopt(std::unique_ptr<TextField> line) {
  line->AttachTo(window());
  lines_.push_back(std::move(line));
  if (current_ < 0) current_ = 0;
  Redisplay();
}

void List::SetCurrent(int index) {
  if (lines_.empty()) return;
  current_ = std::clamp(index, 0, Count() - 1);
  if (current_ < top_) top_ = current_;
  if (current_ >= top_ + height_) top_ = current_ - height_ + 1;
  Redisplay();
}

void List::Scroll(int lines) {
  // last_top keeps the last page full; a list shorter than its height gives 0.
  const int last_top = std::max(0, Count() - height_);
  top_ = std::clamp(top_ + lines, 0, last_top);
  Redisplay();
}

void List::Select(int index, const Event& cause) {
  TextField* line = Line(index);
  line->AttachTo(window());  // the line's user function may ask for its window
  if (line->HasUserFunction())
    line->CallUser(cause, kSelect);
  else
    CallUser(cause, kSelect);
}

void List::Click(const Event& event) {
  const Rect area = window()->AreaOf(*this);
  // In the scroll-bar column, the top and bottom rows move one line. Elsewhere a click pages up in
  // the upper half and down in the lower half: with an area 10 rows high starting at row 2, row 5
  // gives 3 < 5, so it pages up.
  if (scroll_bar_ && event.column == area.right) {
    if (event.row == area.top)
      Scroll(-1);
    else if (event.row == area.bottom)
      Scroll(+1);
    else
      Scroll(event.row - area.top < (area.Height() / 2) ? -height_ : height_);
    return;
  }
  // Clicks on rows below the last line are ignored.
  const int index = top_ + event.row - area.top;
  if (index < 0 || index >= Count()) return;
  SetCurrent(index);
  // A negative difference (the clock passed midnight) counts as quick enough.
  const bool double_click = index == last_line_ && event.time - last_time_ < kDoubleClickHundredths;
  if (double_click) {
    last_line_ = -1;
    Event select = event;
    select.type = kSelect;
    Select(index, select);
  } else {
    last_line_ = index;
    last_time_ = event.time;
    Select(index, event);
  }
}

EventType List::HandleEvent(const Event& event) {
  if (event.type == kMouseEvent) {
    // Once the list is attached to a window, every mouse event is reported as handled, including
    // ones it ignores such as releases and moves.
    if (window() == nullptr) return kNoEvent;
    if (event.action == MouseAction::kWheelUp) Scroll(-kWheelLines);
    if (event.action == MouseAction::kWheelDown) Scroll(kWheelLines);
    if (event.action == MouseAction::kPress) Click(event);
    return event.type;
  }
  // Keys other than those below, and any key on an empty list, give kNoEvent.
  if (event.type != kKeyEvent || lines_.empty()) return kNoEvent;
  switch (event.key) {
    case Key::kUp:
      SetCurrent(current_ - 1);
      break;
    case Key::kDown:
      SetCurrent(current_ + 1);
      break;
    case Key::kPageUp:
      SetCurrent(current_ - height_);
      break;
    case Key::kPageDown:
      SetCurrent(current_ + height_);
      break;
    case Key::kHome:
      SetCurrent(0);
      break;
    case Key::kEnd:
      SetCurrent(Count() - 1);
      break;
    case Key::kEnter:
      Select(current_, Event(kSelect));
      break;
    default:
      return kNoEvent;
  }
  return event.type;
}

void List::Paint(Painter& painter, const Rect& area, bool focused) {
  ListLook look;
  // Line texts are copies; they live here while the painter reads the views.
  std::vector<std::string> texts;
  texts.reserve(lines_.size());
  for (const auto& line : lines_) texts.push_back(line->Text());
  for (const auto& text : texts) look.lines.push_back(text);
  look.top = top_;
  look.current = current_;
  look.focused = focused;
  look.scroll_bar = scroll_bar_;
  painter.List(area, look);
}

}  // namespace tw::kit
