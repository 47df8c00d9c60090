// A vertical list of lines with an optional scroll bar. Each line is a string field that
// may carry its own user function; it is called with kSelect when the line is acted on:
// with an event of type kSelect for Enter and for a double click (two presses on the same
// line less than half a second apart), and with the mouse event for a single click, which
// also makes the line current.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/kit/string_field.hpp"
#include "ui/kit/window_object.hpp"

namespace tw::kit {

class List final : public WindowObject {
 public:
  List(int column, int row, int width, int height);

  // Adds a line at the end; the list owns it.
  template <class Line>
  Line* Add(std::unique_ptr<Line> line) {
    Line* raw = line.get();
    Adopt(std::unique_ptr<TextField>(std::move(line)));
    return raw;
  }
  void SetScrollBar(bool on);

  bool TakesFocus() const override { return true; }
  void Paint(Painter& painter, const Rect& area, bool focused) override;
  EventType HandleEvent(const Event& event) override;

  int Count() const { return static_cast<int>(lines_.size()); }
  TextField* Line(int index) const { return lines_[static_cast<std::size_t>(index)].get(); }
  // The current (highlighted) line, null when the list is empty.
  TextField* Current() const { return current_ < 0 ? nullptr : Line(current_); }
  int CurrentIndex() const { return current_; }
  int TopIndex() const { return top_; }
  void SetCurrent(int index);

 private:
  void Adopt(std::unique_ptr<TextField> line);
  void Select(int index, const Event& cause);
  void Scroll(int lines);
  void Click(const Event& event);

  std::vector<std::unique_ptr<TextField>> lines_;
  int current_ = -1;
  int top_ = 0;
  bool scroll_bar_ = false;
  // The last press on a line, for double clicks.
  int last_line_ = -1;
  std::int32_t last_time_ = 0;
};

}  // namespace tw::kit
