// A push button. Pressed (Enter or Space while focused, its Alt+hotkey, or a click that
// is released over it) it calls its user function with kSelect, or, without one, posts
// its value at the end of the event queue.
#pragma once

#include <string>
#include <string_view>

#include "ui/kit/hotkey.hpp"
#include "ui/kit/window_object.hpp"

namespace tw::kit {

class Button final : public WindowObject {
 public:
  Button(int column, int row, int width, std::string_view text, EventType value,
         UserFunction function = {});

  bool TakesFocus() const override { return true; }
  char Hotkey() const override { return HotkeyOf(text_); }
  void Paint(Painter& painter, const Rect& area, bool focused) override;
  EventType HandleEvent(const Event& event) override;
  void Activate(const Event& event) override { Press(event); }

  const std::string& Text() const { return text_; }
  EventType Value() const { return value_; }
  void Press(const Event& cause);

 private:
  std::string text_;
  EventType value_;
  bool held_ = false;  // the mouse button went down over it and is not yet released
};

}  // namespace tw::kit
