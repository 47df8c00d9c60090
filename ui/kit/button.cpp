/*
 * Turns keys and mouse actions into presses. Enter and Space press at once. A click is split in
 * two: the mouse going down only shows the button held, and the release presses it only if the
 * pointer is still over the button. Press then either calls the user function or queues the value.
 */
#include "ui/kit/button.hpp"

#include "ui/kit/event_manager.hpp"
#include "ui/kit/window.hpp"

namespace tw::kit {

Button::Button(int column, int row, int width, std::string_view text, EventType value,
               UserFunction function)
    : WindowObject(column, row, width, 1), text_(text), value_(value) {
  SetUserFunction(std::move(function));
}

void Button::Press(const Event& cause) {
  if (HasUserFunction()) {
    CallUser(cause, kSelect);
  } else if (EventManager* events = Events()) {
    events->PutEvent(value_);
  }
}

EventType Button::HandleEvent(const Event& event) {
  if (event.IsKey(Key::kEnter) || (event.IsKey(Key::kChar) && event.ch == ' ')) {
    Press(event);
    return event.type;
  }
  // Any other key returns kNoEvent, while the keys and mouse events the button takes return their
  // own type.
  if (event.type != kMouseEvent) return kNoEvent;
  if (event.action == MouseAction::kPress) {
    held_ = true;
    Redisplay();
  } else if (event.action == MouseAction::kRelease && held_) {
    held_ = false;
    Redisplay();
    if (window() && window()->AreaOf(*this).Contains(event.column, event.row)) Press(event);
  }
  return event.type;
}

void Button::Paint(Painter& painter, const Rect& area, bool focused) {
  const ButtonState state =
      held_ ? ButtonState::kPressed : (focused ? ButtonState::kFocused : ButtonState::kNormal);
  painter.Button(area, text_, state);
}

}  // namespace tw::kit
