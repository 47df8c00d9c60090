/*
 * Holds windows in three lists: on the screen back to front, kept off the screen after a close,
 * and closed during an event but not yet destroyed. HandleEvent counts its nesting, so a window
 * closed inside its own handler dies only after the outermost call returns. Changes only mark the
 * screen; Update or Refresh then paint every window and present the frame.
 */
#include "ui/kit/window_manager.hpp"

#include <algorithm>

#include "ui/kit/display.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/menu.hpp"
#include "ui/kit/painter.hpp"
#include "ui/kit/string_field.hpp"
#include "ui/kit/window.hpp"

namespace tw::kit {
namespace {

auto Locate(std::vector<std::unique_ptr<Window>>& held, const Window* window) {
  return std::find_if(held.begin(), held.end(),
                      [window](const auto& w) { return w.get() == window; });
}

}  // namespace

WindowManager::WindowManager(Display& display, EventManager& events)
    : display_(display), events_(events) {}

WindowManager::~WindowManager() {
  // Front to back, each off the screen before it goes.
  while (!windows_.empty()) {
    // Each window's manager is cleared before the window is destroyed, so a Redisplay during its
    // teardown does not reach this manager.
    std::unique_ptr<Window> window = std::move(windows_.back());
    windows_.pop_back();
    window->SetManager(nullptr);
  }
  kept_.clear();
  doomed_.clear();
}

bool WindowManager::Shows(const Window* window) const {
  return std::any_of(windows_.begin(), windows_.end(),
                     [window](const auto& w) { return w.get() == window; });
}

int WindowManager::Columns() const {
  return display_.Columns();
}
int WindowManager::Rows() const {
  return display_.Rows();
}

void WindowManager::Show(std::unique_ptr<Window> window) {
  if (window == nullptr) return;
  // The old front window's menu is closed so that no menu stays open behind the new front window.
  if (Window* front = Front()) front->CloseMenu();
  if (Has(window->options(), WindowOption::kCentred)) window->Place(Columns(), Rows());
  window->SetManager(this);
  window->FocusFirst();
  windows_.push_back(std::move(window));
  Invalidate();
}

void WindowManager::BringToFront(Window* window) {
  if (window == nullptr || window == Front()) return;
  // Whether the window was kept must be read before Take, which removes it from kept_. A window
  // already on the screen keeps its frame.
  const bool kept = Locate(kept_, window) != kept_.end();
  std::unique_ptr<Window> held = Take(window);
  if (held == nullptr) return;
  if (Window* front = Front()) front->CloseMenu();
  // A kept window comes back by its own placing rule, as it was first shown.
  if (kept && Has(held->options(), WindowOption::kCentred)) held->Place(Columns(), Rows());
  held->SetManager(this);
  held->FocusFirst();
  windows_.push_back(std::move(held));
  Invalidate();
}

std::unique_ptr<Window> WindowManager::Take(Window* window) {
  // Only a window taken from the screen needs its menu closed and a repaint; the manager is
  // cleared in both cases.
  for (Held* held : {&windows_, &kept_}) {
    const auto at = Locate(*held, window);
    if (at == held->end()) continue;
    std::unique_ptr<Window> taken = std::move(*at);
    held->erase(at);
    if (held == &windows_) {
      taken->CloseMenu();
      Invalidate();
    }
    taken->SetManager(nullptr);
    return taken;
  }
  return nullptr;
}

std::unique_ptr<Window> WindowManager::Remove(Window* window) {
  return Take(window);
}

void WindowManager::Close(Window* window) {
  std::unique_ptr<Window> taken = Take(window);
  // Outside any handler, the taken window is destroyed as soon as this returns.
  if (taken != nullptr && depth_ > 0) doomed_.push_back(std::move(taken));
}

EventType WindowManager::HandleEvent(const Event& event) {
  ++depth_;
  const EventType result = Route(event);
  if (--depth_ == 0) {
    // Swapping empties doomed_ before those windows die at the end of this block with depth_ back
    // at zero, so any Close during that destruction acts at once instead of refilling the list.
    Held doomed;
    doomed.swap(doomed_);
  }
  return result;
}

EventType WindowManager::Route(const Event& event) {
  switch (event.type) {
    case kExit:
      return kExit;
    case kResize:
      // A resize closes every menu and re-places every window through its Place, not only the
      // centred ones.
      for (const auto& window : windows_) {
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
    // Take cannot return null here, since the front window is on the screen.
    if (front->Kept())
      kept_.push_back(Take(front));
    else
      Close(front);
    return windows_.empty() ? kNoWindow : kClose;
  }
  if (event.type == kMouseEvent) return RouteMouse(event);
  return Front()->HandleEvent(event);
}

EventType WindowManager::RouteMouse(const Event& event) {
  // Only the left button acts; the others are not the kit's, and a stray right click
  // must not press "Initialize Printer and Exit".
  const bool clicks = event.action == MouseAction::kPress || event.action == MouseAction::kRelease;
  // Only presses and releases are filtered by button; moves and wheel actions pass whatever the
  // button.
  if (clicks && event.button != kLeftButton) return event.type;
  Window* front = Front();
  // An open menu and a press the front window took own every mouse action.
  if (front->menu_bar() && front->menu_bar()->IsOpen()) return front->HandleEvent(event);
  // Releases and moves go to the front window, which passes them on to the object that took the
  // press.
  if (event.action != MouseAction::kPress && event.action != MouseAction::kWheelUp &&
      event.action != MouseAction::kWheelDown)
    return front->HandleEvent(event);
  Window* target = nullptr;
  for (auto it = windows_.rbegin(); it != windows_.rend() && !target; ++it)
    if ((*it)->frame().Contains(event.column, event.row)) target = it->get();
  if (target == nullptr) return event.type;  // the desktop
  if (target != front) {
    if (front->Modal()) return event.type;  // windows behind a modal window get no mouse
    // A wheel action on a window behind the front one reaches it without bringing it forward.
    if (event.action == MouseAction::kPress) BringToFront(target);
  }
  return target->HandleEvent(event);
}

void WindowManager::Update() {
  if (changed_) Refresh();
}

void WindowManager::Refresh() {
  // The flag is cleared first, so a change made while painting is seen by the next Update.
  changed_ = false;
  Painter& painter = display_.Paint();
  painter.Desktop();
  for (const auto& window : windows_) window->Paint(painter, window.get() == Front());
  // The cursor shows only while an editable field of the front window has the focus.
  const Window* front = Front();
  const auto* field = front ? dynamic_cast<const TextField*>(front->Focus()) : nullptr;
  events_.ShowCursor(field != nullptr && field->Editable());
  // With the cursor off, it is parked hidden at 0,0.
  if (!events_.CursorOn()) painter.Cursor(0, 0, false);
  painter.ClipToScreen();
  display_.Present();
}

}  // namespace tw::kit
