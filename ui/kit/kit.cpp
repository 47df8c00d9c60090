/*
 * Holds process-wide settings in file-level variables: the border width starts at 6, and the event
 * and window managers stay null until one is registered. ScreenColumns and ScreenRows fall back to
 * 80 x 25 when no window manager is registered, and PostEvent returns false when no event manager
 * is.
 */
#include "ui/kit/kit.hpp"

#include "ui/kit/event_manager.hpp"
#include "ui/kit/window_manager.hpp"

namespace tw::kit {

namespace {

int border_width = 6;
EventManager* current_events = nullptr;
WindowManager* current_windows = nullptr;

}  // namespace

int BorderWidth() { return border_width; }
void SetBorderWidth(int pixels) { border_width = pixels; }

EventManager* CurrentEventManager() { return current_events; }
void SetCurrentEventManager(EventManager* events) { current_events = events; }
WindowManager* CurrentWindowManager() { return current_windows; }
void SetCurrentWindowManager(WindowManager* windows) { current_windows = windows; }

int ScreenColumns() { return current_windows ? current_windows->Columns() : 80; }
int ScreenRows() { return current_windows ? current_windows->Rows() : 25; }

bool PostEvent(std::int16_t type, QueuePlace place) {
  return current_events != nullptr && current_events->PutEvent(type, place);
}

}  // namespace tw::kit
