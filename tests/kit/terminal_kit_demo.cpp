// A kit window on the real terminal, for the end-to-end test of the terminal display: a
// title, a field and a "&Quit" button that posts the exit event.
#include "ui/kit/button.hpp"
#include "ui/kit/decorations.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/string_field.hpp"
#include "ui/kit/terminal/terminal_display.hpp"
#include "ui/kit/window.hpp"
#include "ui/kit/window_manager.hpp"

int main() {
  using namespace tw::kit;
  TerminalDisplay display;
  if (!display.Installed()) return 2;
  tw::SystemClock clock;
  EventManager events(display, 100, clock);
  events.Add(std::make_unique<KeyboardDevice>());
  events.Add(std::make_unique<MouseDevice>());
  events.Add(std::make_unique<CursorDevice>(false));
  WindowManager windows(display, events);
  const int left = (display.Columns() - 40) / 2;
  const int top = (display.Rows() - 8) / 2;
  auto window_owned = std::make_unique<Window>(left, top, left + 40, top + 8, WindowOption::kModal);
  auto* window = window_owned.get();
  window->Add(std::make_unique<Border>());
  window->Add(std::make_unique<Title>("Kit on a terminal"));
  window->Add(std::make_unique<TextField>(2, 1, 20, "typed", 20));
  window->Add(std::make_unique<Button>(14, 5, 10, "&Quit", kExit));
  windows.Add(std::move(window_owned));
  windows.Update();
  Event event;
  for (;;) {
    events.GetEvent(event);
    const EventType answer = windows.HandleEvent(event);
    if (answer == kExit || answer == kNoWindow) break;
    windows.Update();
  }
  return events.Interrupted() ? 3 : 0;
}
