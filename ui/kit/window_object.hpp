// The base of everything a window holds. An object sits at (column,row) of its window's
// client area, draws itself through the painter and handles the keys and clicks that the
// window passes to it. A user function, if the program gives one, hears of the object
// being chosen (kSelect) and of the focus leaving it (kFocusLeaving).
#pragma once

#include <functional>

#include "ui/kit/event.hpp"
#include "ui/kit/painter.hpp"

namespace tw::kit {

class Window;
class WindowObject;
class EventManager;

// Called with the object, the event that triggered the call and the code; returns the code.
using UserFunction =
    std::function<EventType(WindowObject* object, const Event& event, EventType code)>;

// Where an object goes: decorations around the client area, or inside it.
enum class Placement : unsigned char { kClient, kBorder, kTitle, kMenuBar };

class WindowObject {
 public:
  WindowObject(int column, int row, int width, int height)
      : column_(column), row_(row), width_(width), height_(height) {}
  virtual ~WindowObject() = default;
  WindowObject(const WindowObject&) = delete;
  WindowObject& operator=(const WindowObject&) = delete;

  virtual Placement Where() const { return Placement::kClient; }
  // Cells right of its area that the object's look may reach into; its window leaves
  // them to it when painting (a field's edge and last glyph on the graphics display).
  virtual int Overhang() const { return 0; }
  // Objects that take input get the focus by Tab, Shift+Tab and clicks.
  virtual bool TakesFocus() const { return false; }
  // The Alt+letter that presses the object (upper case), 0 for none.
  virtual char Hotkey() const { return 0; }
  // Draws the object into its area on the screen, clipped to the client area.
  virtual void Paint(Painter& painter, const Rect& area, bool focused) = 0;
  // A key (while focused) or a mouse action over the object. Returns the event's type
  // when the object used it, kNoEvent when it did not.
  virtual EventType HandleEvent(const Event& event);
  // False when the click that brings the focus should do nothing more (a field keeps its
  // whole text marked).
  virtual bool UsesFocusingClick() const { return true; }
  // The object's hotkey was pressed; it already has the focus.
  virtual void Activate(const Event& event);
  // Focus arrives (true) or leaves (false); the window calls the user function after it.
  virtual void FocusChanged(bool gained);

  void SetUserFunction(UserFunction function) { user_function_ = std::move(function); }
  bool HasUserFunction() const { return static_cast<bool>(user_function_); }
  // Calls the user function, if there is one; returns its answer or the code.
  EventType CallUser(const Event& event, EventType code);

  int column() const { return column_; }
  int row() const { return row_; }
  int width() const { return width_; }
  int height() const { return height_; }

  Window* window() const { return window_; }
  void AttachTo(Window* window) { window_ = window; }
  // Paints the screen again if the object's window is on it.
  void Redisplay();
  // The event manager of the window manager showing the window; null when off screen.
  EventManager* Events() const;

 protected:
  int column_;
  int row_;
  int width_;
  int height_;

 private:
  Window* window_ = nullptr;
  UserFunction user_function_;
};

}  // namespace tw::kit
