// Keeps the windows on the screen, back to front, routes events to them and paints them.
// The manager owns every window handed to it: it destroys a window when its close event
// arrives, unless the window was created as kept (WindowOption::kKept: the close only takes
// it off the screen), and every window it still holds when it goes. Remove hands a window
// back to a caller that wants it.
#pragma once

#include <memory>
#include <vector>

#include "ui/kit/event.hpp"
#include "ui/kit/window.hpp"

namespace tw::kit {

class Display;
class EventManager;

class WindowManager {
 public:
  WindowManager(Display& display, EventManager& events);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Shows the window in front and makes it current; the manager owns it from now on.
  // Answers the window, for the caller to find it again while it is shown.
  template <class Kind>
  Kind* Add(std::unique_ptr<Kind> window) {
    Kind* shown = window.get();
    Show(std::unique_ptr<Window>(std::move(window)));
    return shown;
  }
  // Brings a window the manager holds to the front (a kept window that was closed comes
  // back on the screen).
  void BringToFront(Window* window);
  // Takes the window off the screen and hands it back to the caller; null when the
  // manager does not hold it.
  std::unique_ptr<Window> Remove(Window* window);
  // Takes the window off the screen and destroys it; inside an event handler, once the
  // outermost handler has returned, so that a window never dies under its own handler.
  void Close(Window* window);

  // Passes the event on: the close event takes the front window off (and destroys it),
  // the exit event returns kExit, kNoWindow when no window is left; clicks go to the
  // window under the pointer unless a modal window is in front; everything else goes to
  // the front window, whose answer is returned.
  EventType HandleEvent(const Event& event);

  Window* Front() const { return windows_.empty() ? nullptr : windows_.back().get(); }
  bool Shows(const Window* window) const;
  // The front-most window of that kind on the screen, null when none is.
  template <class Kind>
  Kind* Find() const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
      if (auto* window = dynamic_cast<Kind*>(it->get())) return window;
    return nullptr;
  }
  int Count() const { return static_cast<int>(windows_.size()); }
  int Columns() const;
  int Rows() const;

  // Paints every window back to front and presents the frame, now: for a window that must
  // show while no events run (the notice during the printer's waits).
  void Refresh();
  // Marks the screen changed; the event loop paints it once when the event is handled.
  void Invalidate() { changed_ = true; }
  // Paints and presents once if anything changed since the last paint. Every event loop
  // calls it after handling an event.
  void Update();

  Display& display() { return display_; }
  const Display& display() const { return display_; }
  EventManager& events() { return events_; }

 private:
  using Held = std::vector<std::unique_ptr<Window>>;

  void Show(std::unique_ptr<Window> window);
  // Takes the window out of the list that holds it (on the screen or kept off it).
  std::unique_ptr<Window> Take(Window* window);
  EventType Route(const Event& event);
  EventType RouteMouse(const Event& event);

  Display& display_;
  EventManager& events_;
  Held windows_;  // on the screen, back to front
  Held kept_;     // kept windows a close took off the screen
  // Windows closed while an event handler may still run inside them die when it returns.
  Held doomed_;
  int depth_ = 0;
  bool changed_ = true;
};

}  // namespace tw::kit
