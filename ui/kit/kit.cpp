#include "ui/kit/kit.hpp"

#include "platform/clock.hpp"
#include "ui/kit/event_manager.hpp"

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

std::int32_t TimeOfDay() {
  return current_events ? current_events->clock().Hundredths() : SystemClock().Hundredths();
}

}  // namespace tw::kit
