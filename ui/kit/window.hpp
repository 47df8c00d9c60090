// The kit's window. A window owns the objects added to it; their order of adding is the
// tab order. Border, title and menu bar go around the client area, in which every other
// object is placed. The program derives its windows from Window and hands the events
// it does not handle itself to Window::HandleEvent.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/kit/event.hpp"
#include "ui/kit/painter.hpp"
#include "ui/kit/window_object.hpp"

namespace tw::kit {

class WindowManager;
class MenuBar;
class Title;
class Border;
enum class QueuePlace : std::uint8_t;

enum class WindowOption : unsigned {
  kNone = 0,
  kModal = 1,    // windows behind it get no mouse input; Esc closes it
  kFixed = 2,    // cannot be moved or sized (the kit moves and sizes no window by itself)
  kKept = 4,     // the close event takes it off the screen; its manager keeps it
  kCentred = 8,  // placed by its own rule (Place) when it is added, as after a resize
};

// Options combine with |; Has asks for one.
constexpr WindowOption operator|(WindowOption a, WindowOption b) {
  return static_cast<WindowOption>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(WindowOption options, WindowOption option) {
  return (static_cast<unsigned>(options) & static_cast<unsigned>(option)) != 0;
}

class Window {
 public:
  // The frame is inclusive: a window of width W runs from left to left + W.
  Window(int left, int top, int right, int bottom, WindowOption options = WindowOption::kNone);
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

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
    Adopt(std::unique_ptr<WindowObject>(std::move(object)));
    return raw;
  }

  const Rect& frame() const { return frame_; }
  void SetFrame(int left, int top, int right, int bottom);
  WindowOption options() const { return options_; }
  bool Modal() const { return Has(options_, WindowOption::kModal); }
  bool Kept() const { return Has(options_, WindowOption::kKept); }

  // The screen rectangle inside border, title and menu bar; objects sit relative to it.
  Rect ClientArea() const;
  Rect AreaOf(const WindowObject& object) const;

  WindowObject* Focus() const { return focus_; }
  // Moves the focus; the object losing it checks itself and hears kFocusLeaving.
  void SetFocus(WindowObject* object, const Event& cause = Event(kFocusLeaving));
  MenuBar* menu_bar() const { return menu_bar_; }
  Title* title() const { return title_; }

  // Set by the window manager while the window is on the screen, null otherwise.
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
  void Adopt(std::unique_ptr<WindowObject> object);
  EventType HandleKey(const Event& event);
  EventType HandleMouse(const Event& event);
  void MoveFocus(int step, const Event& cause);
  bool PressHotkey(const Event& event);
  WindowObject* ObjectAt(int column, int row) const;

  Rect frame_;
  WindowOption options_;
  std::vector<std::unique_ptr<WindowObject>> objects_;
  WindowObject* focus_ = nullptr;
  WindowObject* mouse_owner_ = nullptr;  // gets the release of a press it took
  MenuBar* menu_bar_ = nullptr;
  Title* title_ = nullptr;
  Border* border_ = nullptr;
  WindowManager* manager_ = nullptr;
};

// The frame of a window placed centred on a screen of columns x rows. Its right and
// bottom edges lie `width` and `height` cells from its left and top, as the program's
// windows give their sizes.
Rect Centred(int columns, int rows, int width, int height);

}  // namespace tw::kit
