/*
 * Implements the window: it adopts objects and remembers which one is the border, the title and
 * the menu bar, derives the client area and each object's screen rectangle from them, paints in
 * layers, and dispatches keys and mouse actions. An open menu bar takes every event first.
 * Otherwise keys pass through hotkeys, F10, Tab and Esc before reaching the focused object, and a
 * mouse press picks the topmost client object and keeps it as owner of the moves and release that
 * follow.
 */
#include "ui/kit/window.hpp"

#include <algorithm>
#include <cctype>

#include "ui/kit/decorations.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/menu.hpp"
#include "ui/kit/window_manager.hpp"

namespace tw::kit {

Window::Window(int left, int top, int right, int bottom, WindowOption options)
    : frame_{left, top, right, bottom}, options_(options) {}

void Window::SetFrame(int left, int top, int right, int bottom) {
  frame_ = Rect{left, top, right, bottom};
  Redisplay();
}

bool Window::PostEvent(EventType type, QueuePlace place) {
  return manager_ != nullptr && manager_->events().PutEvent(type, place);
}

void Window::Place(int columns, int rows) {
  // Width and height are the frame's differences, so the size is kept: frame {10,5,50,20} on an 80
  // x 25 screen gives left (80-40)/2 = 20 and top (25-15)/2 = 5, so the frame becomes
  // {20,5,60,20}; unlike SetFrame, no Redisplay is asked for here.
  frame_ = Centred(columns, rows, frame_.right - frame_.left, frame_.bottom - frame_.top);
}

Rect Centred(int columns, int rows, int width, int height) {
  const int left = (columns - width) / 2;
  const int top = (rows - height) / 2;
  return Rect{left, top, left + width, top + height};
}

void Window::Adopt(std::unique_ptr<WindowObject> object) {
  // The static casts rely on Where() matching the object's class. A second object with the same
  // placement replaces the remembered pointer, but both stay owned in objects_.
  object->AttachTo(this);
  switch (object->Where()) {
    case Placement::kBorder:
      border_ = static_cast<Border*>(object.get());
      break;
    case Placement::kTitle:
      title_ = static_cast<Title*>(object.get());
      break;
    case Placement::kMenuBar:
      menu_bar_ = static_cast<MenuBar*>(object.get());
      break;
    case Placement::kClient:
      break;
  }
  objects_.push_back(std::move(object));
  Redisplay();
}

Rect Window::ClientArea() const {
  // With border, title and menu bar, frame {10,5,50,20} gives client {11,7,49,19}: one column off
  // each side, two rows off the top and one off the bottom. Without a border, the bottom row stays
  // in the client area.
  const int side = border_ ? 1 : 0;
  // The title sits in the top border row, the menu bar right below it.
  const int above = (border_ || title_ ? 1 : 0) + (menu_bar_ ? 1 : 0);
  return Rect{frame_.left + side, frame_.top + above, frame_.right - side, frame_.bottom - side};
}

Rect Window::AreaOf(const WindowObject& object) const {
  const Rect client = ClientArea();
  const int left = client.left + object.column();
  const int top = client.top + object.row();
  // Object positions are relative to the client area and the result is inclusive: column 2, row 3,
  // width 10, height 1 in client {11,7,...} gives {13,10,22,10}.
  return Rect{left, top, left + object.width() - 1, top + object.height() - 1};
}

void Window::SetManager(WindowManager* manager) {
  manager_ = manager;
}

void Window::Redisplay() {
  if (manager_) manager_->Invalidate();
}

void Window::CloseMenu() {
  if (menu_bar_) menu_bar_->Close();
}

void Window::Paint(Painter& painter, bool active) {
  painter.ClipToScreen();
  const int side = border_ ? 1 : 0;
  painter.Frame(frame_, Modal() ? Surface::kDialog : Surface::kWindow,
                border_ ? border_->Width() : 0, active);
  if (title_)
    painter.TitleBar(Rect{frame_.left + side, frame_.top, frame_.right - side, frame_.top},
                     title_->Text(), active);
  const int bar_row = frame_.top + (border_ || title_ ? 1 : 0);
  const Rect bar{frame_.left + side, bar_row, frame_.right - side, bar_row};
  if (menu_bar_) {
    painter.Clip(bar);
    menu_bar_->Paint(painter, bar, false);
  }
  for (const auto& object : objects_) {
    if (object->Where() != Placement::kClient) continue;
    const Rect area = AreaOf(*object);
    const Rect reach{area.left, area.top, area.right + object->Overhang(), area.bottom};
    painter.Clip(reach.Intersect(ClientArea()));
    object->Paint(painter, area, active && object.get() == focus_);
  }
  // The pop-up is drawn last with a screen-wide clip, so an open menu covers the client objects
  // and may reach past the window.
  painter.ClipToScreen();
  if (menu_bar_) menu_bar_->PaintPopUp(painter, bar);
}

void Window::FocusFirst() {
  if (focus_) return;
  for (const auto& object : objects_) {
    if (object->TakesFocus()) {
      focus_ = object.get();
      focus_->FocusChanged(true);
      return;
    }
  }
}

void Window::SetFocus(WindowObject* object, const Event& cause) {
  if (object == focus_) return;
  WindowObject* leaving = focus_;
  // focus_ is updated before the leaving object is told, so its FocusChanged and user callback
  // already see the new focus.
  focus_ = object;
  if (leaving) {
    leaving->FocusChanged(false);
    leaving->CallUser(cause, kFocusLeaving);
  }
  if (focus_) focus_->FocusChanged(true);
  Redisplay();
}

void Window::MoveFocus(int step, const Event& cause) {
  std::vector<WindowObject*> order;
  for (const auto& object : objects_)
    if (object->TakesFocus()) order.push_back(object.get());
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), focus_);
  const int count = static_cast<int>(order.size());
  // With no focused object in the order, a forward step lands on the first object and a backward
  // step on the last. The double modulo keeps the index non-negative: index 0, step -1, count 3
  // gives ((-1 % 3) + 3) % 3 = 2.
  int index = at == order.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - order.begin());
  index = ((index + step) % count + count) % count;
  SetFocus(order[static_cast<std::size_t>(index)], cause);
}

bool Window::PressHotkey(const Event& event) {
  const char letter = static_cast<char>(std::toupper(event.ch));
  // A zero character is never a hotkey. The menu bar gets the letter before any client object, and
  // only the first matching client object acts.
  if (letter == 0) return false;
  if (menu_bar_ && menu_bar_->OpenByHotkey(letter)) return true;
  for (const auto& object : objects_) {
    if (object->Where() != Placement::kClient || object->Hotkey() != letter) continue;
    WindowObject* target = object.get();
    // The focus moves first, so that the field being left checks its entry before the
    // button acts on it.
    if (target->TakesFocus()) SetFocus(target, event);
    target->Activate(event);
    return true;
  }
  return false;
}

EventType Window::HandleEvent(const Event& event) {
  if (event.type == kKeyEvent) return HandleKey(event);
  if (event.type == kMouseEvent) return HandleMouse(event);
  return event.type;
}

EventType Window::HandleKey(const Event& event) {
  if (menu_bar_ && menu_bar_->IsOpen()) return menu_bar_->HandleKey(event);
  // Alt with a character never reaches the focused object, even when no hotkey matched.
  if ((event.modifiers & kAlt) && event.key == Key::kChar) {
    PressHotkey(event);
    return event.type;
  }
  switch (event.key) {
    case Key::kF10:
      if (menu_bar_) menu_bar_->Open(0);
      return event.type;
    case Key::kTab:
      MoveFocus(+1, event);
      return event.type;
    case Key::kBackTab:
      MoveFocus(-1, event);
      return event.type;
    case Key::kEscape:
      // Esc is the Cancel of a dialog; an ordinary window ignores it.
      if (Modal() && manager_) manager_->events().PutEvent(kClose, QueuePlace::kFront);
      return event.type;
    default:
      break;
  }
  if (focus_) focus_->HandleEvent(event);
  return event.type;
}

WindowObject* Window::ObjectAt(int column, int row) const {
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    const auto& object = *it;
    if (object->Where() == Placement::kClient && AreaOf(*object).Contains(column, row))
      return object.get();
  }
  return nullptr;
}

EventType Window::HandleMouse(const Event& event) {
  if (menu_bar_ && menu_bar_->IsOpen()) {
    // The row just above the client area is the bar row when a menu bar exists.
    const Rect client = ClientArea();
    const int side = border_ ? 1 : 0;
    return menu_bar_->HandleMouse(
        event, Rect{frame_.left + side, client.top - 1, frame_.right - side, client.top - 1});
  }
  // Moves and releases go only to the object that took the press, even outside its area; the
  // release ends that ownership.
  if (event.action == MouseAction::kRelease || event.action == MouseAction::kMove) {
    if (mouse_owner_) mouse_owner_->HandleEvent(event);
    if (event.action == MouseAction::kRelease) mouse_owner_ = nullptr;
    return event.type;
  }
  if (menu_bar_) {
    const int side = border_ ? 1 : 0;
    const int bar_row = ClientArea().top - 1;
    if (menu_bar_->ClickBar(event, Rect{frame_.left + side, bar_row, frame_.right - side, bar_row}))
      return event.type;
  }
  WindowObject* target = ObjectAt(event.column, event.row);
  if (target == nullptr) return event.type;
  // The target owns the press before any focus change. A click that moves the focus is not
  // delivered unless the object uses focusing clicks.
  if (event.action == MouseAction::kPress) {
    mouse_owner_ = target;
    if (target->TakesFocus() && target != focus_) {
      SetFocus(target, event);
      if (!target->UsesFocusingClick()) return event.type;
    }
  }
  target->HandleEvent(event);
  return event.type;
}

}  // namespace tw::kit
