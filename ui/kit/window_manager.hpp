// Keeps the windows on the screen, back to front, routes events to them and paints them.
// Windows handed to it are destroyed by it when their close event arrives, unless they
// were created as kept (WindowOption::Kept); RemoveWindow takes a window off without destroying it.
#pragma once

#include <vector>

#include "ui/kit/event.hpp"

namespace tw::kit {

class Display;
class EventManager;
class Window;

class WindowManager {
 public:
  WindowManager(Display& display, EventManager& events);
  // Destroys the windows still on the screen that are not kept.
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Shows the window in front and makes it current (a shown window comes to the front).
  void AddWindow(Window* window);
  // Takes the window off the screen; it is not destroyed.
  void RemoveWindow(Window* window);
  // Passes the event on: the close event takes the front window off (and destroys it),
  // the exit event returns kExit, kNoWindow when no window is left; clicks go to the
  // window under the pointer unless a modal window is in front; everything else goes to
  // the front window, whose answer is returned.
  EventType HandleEvent(const Event& event);

  Window* Front() const { return windows_.empty() ? nullptr : windows_.back(); }
  bool Shows(const Window* window) const;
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
  EventManager& events() { return events_; }

 private:
  EventType Route(const Event& event);
  EventType RouteMouse(const Event& event);
  void Destroy(Window* window);

  Display& display_;
  EventManager& events_;
  std::vector<Window*> windows_;  // back to front
  // Windows closed while an event handler may still run inside them die when it returns.
  std::vector<Window*> doomed_;
  int depth_ = 0;
  bool changed_ = true;
};

}  // namespace tw::kit
