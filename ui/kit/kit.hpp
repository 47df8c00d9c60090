// Process-wide values of the kit: the border width, and the display, event manager and
// window manager in use (each registers itself while it exists), and the time of day.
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

// Hundredths of a second since midnight, from the event manager's clock.
std::int32_t TimeOfDay();

}  // namespace tw::kit
