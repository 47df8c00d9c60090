#include "ui/kit/button.hpp"

#include "ui/kit/event_manager.hpp"
#include "ui/kit/window.hpp"

namespace tw::kit {

UIW_BUTTON::UIW_BUTTON(int column, int row, int width, std::string_view text, EventType value,
                       UserFunction function)
    : UIW_WINDOW_OBJECT(column, row, width, 1), text_(text), value_(value) {
  SetUserFunction(std::move(function));
}

void UIW_BUTTON::Press(const Event& cause) {
  if (HasUserFunction()) {
    CallUser(cause, kSelect);
  } else if (EventManager* events = Events()) {
    events->PutEvent(value_);
  }
}

EventType UIW_BUTTON::HandleEvent(const Event& event) {
  if (event.IsKey(Key::Enter) || (event.IsKey(Key::Char) && event.ch == ' ')) {
    Press(event);
    return event.type;
  }
  if (event.type != kMouseEvent) return kNoEvent;
  if (event.action == MouseAction::Press) {
    held_ = true;
    Redisplay();
  } else if (event.action == MouseAction::Release && held_) {
    held_ = false;
    Redisplay();
    if (window() && window()->AreaOf(*this).Contains(event.column, event.row)) Press(event);
  }
  return event.type;
}

void UIW_BUTTON::Paint(Painter& painter, const Rect& area, bool focused) {
  const ButtonState state =
      held_ ? ButtonState::Pressed : (focused ? ButtonState::Focused : ButtonState::Normal);
  painter.Button(area, text_, state);
}

}  // namespace tw::kit
