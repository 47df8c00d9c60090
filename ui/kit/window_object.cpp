#include "ui/kit/window_object.hpp"

#include "ui/kit/window.hpp"
#include "ui/kit/window_manager.hpp"

namespace tw::kit {

EventType UIW_WINDOW_OBJECT::HandleEvent(const Event& /*event*/) { return kNoEvent; }

void UIW_WINDOW_OBJECT::Activate(const Event& /*event*/) {}

void UIW_WINDOW_OBJECT::FocusChanged(bool /*gained*/) {}

EventType UIW_WINDOW_OBJECT::CallUser(const Event& event, EventType code) {
  return user_function_ ? user_function_(this, event, code) : code;
}

void UIW_WINDOW_OBJECT::Redisplay() {
  if (window_) window_->Redisplay();
}

EventManager* UIW_WINDOW_OBJECT::Events() const {
  if (window_ == nullptr || window_->manager() == nullptr) return nullptr;
  return &window_->manager()->events();
}

}  // namespace tw::kit
