// The kit's window. A window owns the objects added to it; their order of adding is the
// tab order. Border, title and menu bar go around the client area, in which every other
// object is placed. The program derives its windows from UIW_WINDOW and hands the events
// it does not handle itself to UIW_WINDOW::HandleEvent.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/kit/event.hpp"
#include "ui/kit/painter.hpp"
#include "ui/kit/window_object.hpp"

namespace tw::kit {

class WindowManager;
class UIW_PULL_DOWN_MENU;
class UIW_TITLE;
class UIW_BORDER;
enum class QueuePlace : std::uint8_t;

enum WindowOption : unsigned {
  WOF_NONE = 0,
  WOF_MODAL = 1,    // windows behind it get no mouse input; Esc closes it
  WOF_FIXED = 2,    // cannot be moved or sized (the kit moves and sizes no window by itself)
  WOF_KEPT = 4,     // the close event takes it off the screen without destroying it
  WOF_CENTRED = 8,  // placed by its own rule (Place) when it is added, as after a resize
};

class UIW_WINDOW {
 public:
  // The frame is inclusive: a window of width W runs from left to left + W.
  UIW_WINDOW(int left, int top, int right, int bottom, unsigned options = WOF_NONE);
  virtual ~UIW_WINDOW();
  UIW_WINDOW(const UIW_WINDOW&) = delete;
  UIW_WINDOW& operator=(const UIW_WINDOW&) = delete;

  // Default handling: menus, hotkeys, focus, and the keys and clicks of the objects.
  // Returns the event's type; events that are not keys or clicks pass through unchanged.
  virtual EventType HandleEvent(const Event& event);
  // Places the window again for a screen of this size (after a resize). The default
  // keeps the size and centres it: left = (columns - W) / 2, top = (rows - H) / 2.
  virtual void Place(int columns, int rows);

  // Adds an object at the end of the tab order; the window owns it from now on.
  template <class Object>
  Object* Add(std::unique_ptr<Object> object) {
    Object* raw = object.get();
    Adopt(std::unique_ptr<UIW_WINDOW_OBJECT>(std::move(object)));
    return raw;
  }
  template <class Object>
  Object* Add(Object* object) {
    return Add(std::unique_ptr<Object>(object));
  }

  const Rect& frame() const { return frame_; }
  void SetFrame(int left, int top, int right, int bottom);
  unsigned options() const { return options_; }
  bool Modal() const { return (options_ & WOF_MODAL) != 0; }
  bool Kept() const { return (options_ & WOF_KEPT) != 0; }

  // The screen rectangle inside border, title and menu bar; objects sit relative to it.
  Rect ClientArea() const;
  Rect AreaOf(const UIW_WINDOW_OBJECT& object) const;

  UIW_WINDOW_OBJECT* Focus() const { return focus_; }
  // Moves the focus; the object losing it checks itself and hears kFocusLeaving.
  void SetFocus(UIW_WINDOW_OBJECT* object, const Event& cause = Event(kFocusLeaving));
  UIW_PULL_DOWN_MENU* MenuBar() const { return menu_bar_; }
  UIW_TITLE* Title() const { return title_; }

  // Set by the window manager while the window is on the screen.
  WindowManager* manager() const { return manager_; }
  // Puts an event on the queue of the window's manager; false when the window is not on
  // the screen or the queue is full.
  bool PostEvent(EventType type, QueuePlace place);
  void SetManager(WindowManager* manager);
  // Marks the screen changed if the window is on it; the event loop paints it.
  void Redisplay();
  // Draws the window (and its open menu) back to front; active for the front window.
  void Paint(Painter& painter, bool active);
  // Gives the focus to the first object that takes input, if none has it.
  void FocusFirst();
  void CloseMenu();

 private:
  void Adopt(std::unique_ptr<UIW_WINDOW_OBJECT> object);
  EventType HandleKey(const Event& event);
  EventType HandleMouse(const Event& event);
  void MoveFocus(int step, const Event& cause);
  bool PressHotkey(const Event& event);
  UIW_WINDOW_OBJECT* ObjectAt(int column, int row) const;

  Rect frame_;
  unsigned options_;
  std::vector<std::unique_ptr<UIW_WINDOW_OBJECT>> objects_;
  UIW_WINDOW_OBJECT* focus_ = nullptr;
  UIW_WINDOW_OBJECT* mouse_owner_ = nullptr;  // gets the release of a press it took
  UIW_PULL_DOWN_MENU* menu_bar_ = nullptr;
  UIW_TITLE* title_ = nullptr;
  UIW_BORDER* border_ = nullptr;
  WindowManager* manager_ = nullptr;
};

// The frame of a window placed centred on a screen of columns x rows. Its right and
// bottom edges lie `width` and `height` cells from its left and top, as the program's
// windows give their sizes.
Rect Centred(int columns, int rows, int width, int height);

}  // namespace tw::kit
