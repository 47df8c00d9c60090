/*
 * Gives the base object do-nothing defaults for events, hotkeys and focus, and reaches the screen
 * only through the window set by AttachTo.
 */
#include "ui/kit/window_object.hpp"

#include "ui/kit/window.hpp"
#include "ui/kit/window_manager.hpp"

namespace tw::kit {

EventType WindowObject::HandleEvent(const Event& /*event*/) {
  return kNoEvent;
}

void WindowObject::Activate(const Event& /*event*/) {}

void WindowObject::FocusChanged(bool /*gained*/) {}

EventType WindowObject::CallUser(const Event& event, EventType code) {
  // With no user function set, the code passes back unchanged.
  return user_function_ ? user_function_(this, event, code) : code;
}

void WindowObject::Redisplay() {
  if (window_) window_->Redisplay();
}

EventManager* WindowObject::Events() const {
  // This is null before AttachTo, and while the window has no manager.
  if (window_ == nullptr || window_->manager() == nullptr) return nullptr;
  return &window_->manager()->events();
}

}  // namespace tw::kit
