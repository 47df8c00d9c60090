#include "ui/kit/window_manager.hpp"

#include <algorithm>

#include "ui/kit/display.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/menu.hpp"
#include "ui/kit/painter.hpp"
#include "ui/kit/string_field.hpp"
#include "ui/kit/window.hpp"

namespace tw::kit {

WindowManager::WindowManager(Display& display, EventManager& events)
    : display_(display), events_(events) {}

WindowManager::~WindowManager() {
  while (!windows_.empty()) {
    Window* window = windows_.back();
    windows_.pop_back();
    window->SetManager(nullptr);
    if (!window->Kept()) delete window;
  }
  for (Window* window : doomed_) delete window;
}

bool WindowManager::Shows(const Window* window) const {
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

int WindowManager::Columns() const {
  return display_.Columns();
}
int WindowManager::Rows() const {
  return display_.Rows();
}

void WindowManager::AddWindow(Window* window) {
  if (window == nullptr) return;
  if (Window* front = Front(); front && front != window) front->CloseMenu();
  const auto at = std::find(windows_.begin(), windows_.end(), window);
  if (at != windows_.end())
    windows_.erase(at);
  else if (Has(window->options(), WindowOption::Centred))
    window->Place(Columns(), Rows());
  windows_.push_back(window);
  window->SetManager(this);
  window->FocusFirst();
  Invalidate();
}

void WindowManager::RemoveWindow(Window* window) {
  const auto at = std::find(windows_.begin(), windows_.end(), window);
  if (at == windows_.end()) return;
  windows_.erase(at);
  window->CloseMenu();
  window->SetManager(nullptr);
  Invalidate();
}

void WindowManager::Destroy(Window* window) {
  if (depth_ > 1)
    doomed_.push_back(window);
  else
    delete window;
}

EventType WindowManager::HandleEvent(const Event& event) {
  ++depth_;
  const EventType result = Route(event);
  if (--depth_ == 0) {
    std::vector<Window*> doomed;
    doomed.swap(doomed_);
    for (Window* window : doomed) delete window;
  }
  return result;
}

EventType WindowManager::Route(const Event& event) {
  switch (event.type) {
    case kExit:
      return kExit;
    case kResize:
      for (Window* window : windows_) {
        window->CloseMenu();
        window->Place(Columns(), Rows());
      }
      Invalidate();
      return windows_.empty() ? kNoWindow : kResize;
    case kRedraw:
      Invalidate();
      return windows_.empty() ? kNoWindow : kRedraw;
    default:
      break;
  }
  if (windows_.empty()) return kNoWindow;
  if (event.type == kClose) {
    Window* front = Front();
    RemoveWindow(front);
    if (!front->Kept()) Destroy(front);
    return windows_.empty() ? kNoWindow : kClose;
  }
  if (event.type == kMouseEvent) return RouteMouse(event);
  return Front()->HandleEvent(event);
}

EventType WindowManager::RouteMouse(const Event& event) {
  // Only the left button acts; the others are not the kit's, and a stray right click
  // must not press "Initialize Printer and Exit".
  const bool clicks = event.action == MouseAction::Press || event.action == MouseAction::Release;
  if (clicks && event.button != kLeftButton) return event.type;
  Window* front = Front();
  // An open menu and a press the front window took own every mouse action.
  if (front->menu_bar() && front->menu_bar()->IsOpen()) return front->HandleEvent(event);
  if (event.action != MouseAction::Press && event.action != MouseAction::WheelUp &&
      event.action != MouseAction::WheelDown)
    return front->HandleEvent(event);
  Window* target = nullptr;
  for (auto it = windows_.rbegin(); it != windows_.rend() && !target; ++it)
    if ((*it)->frame().Contains(event.column, event.row)) target = *it;
  if (target == nullptr) return event.type;  // the desktop
  if (target != front) {
    if (front->Modal()) return event.type;  // windows behind a modal window get no mouse
    if (event.action == MouseAction::Press) AddWindow(target);
  }
  return target->HandleEvent(event);
}

void WindowManager::Update() {
  if (changed_) Refresh();
}

void WindowManager::Refresh() {
  changed_ = false;
  Painter& painter = display_.Paint();
  painter.Desktop();
  for (Window* window : windows_) window->Paint(painter, window == Front());
  // The cursor shows only while an editable field of the front window has the focus.
  const Window* front = Front();
  const auto* field = front ? dynamic_cast<const TextField*>(front->Focus()) : nullptr;
  events_.ShowCursor(field != nullptr && field->Editable());
  if (!events_.CursorOn()) painter.Cursor(0, 0, false);
  painter.ClipToScreen();
  display_.Present();
}

}  // namespace tw::kit
