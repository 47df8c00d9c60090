// A kit on a headless 80 x 25 display with a fake clock, and a window that records the
// commands it receives, as the program's windows receive them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_clock.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/headless_display.hpp"
#include "ui/kit/window.hpp"
#include "ui/kit/window_manager.hpp"

namespace tw::kit::test {

class RecordingWindow : public Window {
 public:
  RecordingWindow(int left, int top, int right, int bottom, WindowOption options,
                  std::vector<EventType>* commands, int* destroyed = nullptr)
      : Window(left, top, right, bottom, options), commands_(commands), destroyed_(destroyed) {}
  ~RecordingWindow() override {
    if (destroyed_) ++*destroyed_;
  }
  EventType HandleEvent(const Event& event) override {
    if (event.type > 0 && event.type != kExit && commands_) {
      commands_->push_back(event.type);
      return event.type;
    }
    return Window::HandleEvent(event);
  }

 private:
  std::vector<EventType>* commands_;
  int* destroyed_;
};

class KitTest : public ::testing::Test {
 protected:
  explicit KitTest(bool graphics = false, int columns = 80, int rows = 25)
      : display(columns, rows, graphics), events(display, 100, clock), windows(display, events) {
    events.Add(std::make_unique<KeyboardDevice>());
    events.Add(std::make_unique<MouseDevice>());
    events.Add(std::make_unique<CursorDevice>(false));
  }

  // Takes every scripted input and queued event through the window manager, as the
  // program's loop does; returns what the window manager answered, in order.
  std::vector<EventType> Pump() {
    std::vector<EventType> answers;
    Event event;
    while (events.GetEvent(event, GetMode::kNoWait)) {
      answers.push_back(windows.HandleEvent(event));
      windows.Update();
    }
    return answers;
  }

  // A window of the given frame that records into `commands`, for the test to fill and
  // hand to the manager.
  std::unique_ptr<RecordingWindow> Make(int left, int top, int right, int bottom,
                                        WindowOption options = WindowOption::kNone,
                                        int* destroyed = nullptr) {
    return std::make_unique<RecordingWindow>(left, top, right, bottom, options, &commands,
                                             destroyed);
  }

  // The screen as the user sees it once the loop comes round: what changed is painted.
  std::string Row(int row) {
    windows.Update();
    return display.Screen().RowText(row);
  }
  Role RoleAt(int column, int row) {
    windows.Update();
    return display.Screen().At(column, row).role;
  }
  std::uint8_t CharAt(int column, int row) {
    windows.Update();
    return display.Screen().At(column, row).ch;
  }

  tw::test::FakeClock clock;
  HeadlessDisplay display;
  EventManager events;
  WindowManager windows;
  std::vector<EventType> commands;
};

}  // namespace tw::kit::test
