// Process-wide values of the kit: the border width, and the display, event manager and
// window manager in use (each registers itself while it exists).
#pragma once

#include <cstdint>

namespace tw::kit {

class Display;
class EventManager;
class WindowManager;

// Thickness of window borders in pixels on the graphics display. A border takes the
// value in force when it is created; the text displays draw a thick one (8 and more)
// with a double line.
int BorderWidth();
void SetBorderWidth(int pixels);

EventManager* CurrentEventManager();
void SetCurrentEventManager(EventManager* events);
WindowManager* CurrentWindowManager();
void SetCurrentWindowManager(WindowManager* windows);

// The screen in cells as the window manager in use sees it; 80 x 25 before there is one.
// Windows centre themselves on it.
int ScreenColumns();
int ScreenRows();

enum class QueuePlace : std::uint8_t;
// Puts an event on the queue of the event manager in use; false when there is none or the
// queue is full.
bool PostEvent(std::int16_t type, QueuePlace place);

}  // namespace tw::kit
