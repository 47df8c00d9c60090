#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit_fixture.hpp"
#include "ui/kit/button.hpp"
#include "ui/kit/decorations.hpp"

namespace tw::kit::test {
namespace {

using WindowManagerTest = KitTest;

TEST_F(WindowManagerTest, CloseDestroysTheFrontWindowUnlessKept) {
  int plain_destroyed = 0;
  int kept_destroyed = 0;
  auto* back = windows.Add(Make(0, 0, 40, 10, WindowOption::kNone, &plain_destroyed));
  auto* kept = windows.Add(Make(10, 5, 50, 15, WindowOption::kKept, &kept_destroyed));

  EXPECT_EQ(windows.HandleEvent(Event(kClose)), kClose);
  EXPECT_EQ(kept_destroyed, 0);
  EXPECT_FALSE(windows.Shows(kept));
  EXPECT_EQ(windows.Front(), back);
  // The manager still holds the kept window: it comes back in front, and goes with the
  // manager or to whoever takes it.
  windows.BringToFront(kept);
  EXPECT_EQ(windows.Front(), kept);
  EXPECT_EQ(windows.HandleEvent(Event(kClose)), kClose);
  std::unique_ptr<Window> taken = windows.Remove(kept);
  EXPECT_EQ(taken.get(), kept);
  taken.reset();
  EXPECT_EQ(kept_destroyed, 1);

  // The last window closed: nothing is left, and the manager says so.
  EXPECT_EQ(windows.HandleEvent(Event(kClose)), kNoWindow);
  EXPECT_EQ(plain_destroyed, 1);
  EXPECT_EQ(windows.HandleEvent(Event(10002)), kNoWindow);
  EXPECT_EQ(windows.HandleEvent(Event(kKeyEvent)), kNoWindow);
}

TEST_F(WindowManagerTest, WindowsStillHeldGoWithTheManager) {
  int destroyed = 0;
  {
    WindowManager owner(display, events);
    owner.Add(Make(0, 0, 40, 10, WindowOption::kNone, &destroyed));
    auto* kept = owner.Add(Make(10, 5, 50, 15, WindowOption::kKept, &destroyed));
    owner.Add(Make(20, 5, 60, 15, WindowOption::kNone, &destroyed));
    owner.BringToFront(kept);
    EXPECT_EQ(owner.HandleEvent(Event(kClose)), kClose);  // the kept one, off the screen
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 3);
}

TEST_F(WindowManagerTest, ExitIsAnsweredWithExitAndCommandsReachTheFrontWindow) {
  // Each window records into its own list, so a command handed to the wrong one shows.
  std::vector<EventType> back_commands;
  std::vector<EventType> front_commands;
  auto* back = windows.Add(
      std::make_unique<RecordingWindow>(0, 0, 40, 10, WindowOption::kNone, &back_commands));
  auto* front = windows.Add(
      std::make_unique<RecordingWindow>(10, 5, 50, 15, WindowOption::kNone, &front_commands));
  EXPECT_EQ(windows.HandleEvent(Event(10005)), 10005);
  EXPECT_EQ(windows.HandleEvent(Event(kExit)), kExit);
  EXPECT_EQ(front_commands, (std::vector<EventType>{10005}));
  EXPECT_TRUE(back_commands.empty());
  EXPECT_TRUE(windows.Shows(back));
  EXPECT_TRUE(windows.Shows(front));
}

TEST_F(WindowManagerTest, BringToFrontAndRemoveHandsTheWindowBack) {
  int destroyed = 0;
  auto* a = windows.Add(Make(0, 0, 40, 10, WindowOption::kNone, &destroyed));
  auto* b = windows.Add(Make(10, 5, 50, 15, WindowOption::kNone, &destroyed));
  windows.BringToFront(a);
  EXPECT_EQ(windows.Front(), a);
  EXPECT_EQ(windows.Count(), 2);
  std::unique_ptr<Window> removed = windows.Remove(a);
  EXPECT_EQ(removed.get(), a);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(windows.Front(), b);
  EXPECT_EQ(windows.Remove(a), nullptr);  // no longer the manager's
  removed.reset();
  EXPECT_EQ(destroyed, 1);
  windows.Close(b);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(windows.Count(), 0);
}

// Clicks on a window behind the front one: a modal front window keeps them from it.
struct MouseCase {
  const char* name;
  WindowOption front_options;
  bool back_gets_click;
};

class ModalMouse : public KitTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(ModalMouse, ClickOnTheWindowBehind) {
  auto made_back = Make(0, 0, 40, 12);
  made_back->Add(std::make_unique<Button>(1, 1, 10, "&Back", 10503));
  auto* back = windows.Add(std::move(made_back));
  auto made_front = Make(45, 5, 75, 15, GetParam().front_options);
  made_front->Add(std::make_unique<Button>(1, 1, 10, "&Front", 10700));
  auto* front = windows.Add(std::move(made_front));

  const Rect button = back->AreaOf(*back->Focus());
  display.Click(button.left + 2, button.top);
  Pump();
  if (GetParam().back_gets_click) {
    EXPECT_EQ(commands, (std::vector<EventType>{10503}));
    EXPECT_EQ(windows.Front(), back);
  } else {
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(windows.Front(), front);
  }
  // Keys always go to the front window, whatever happened to the click.
  commands.clear();
  display.PressKey(Key::kEnter);
  Pump();
  EXPECT_EQ(commands, (std::vector<EventType>{GetParam().back_gets_click ? EventType{10503}
                                                                         : EventType{10700}}));
}

INSTANTIATE_TEST_SUITE_P(
    Options, ModalMouse,
    ::testing::Values(MouseCase{"Modal", WindowOption::kModal, false},
                      MouseCase{"ModalKept", WindowOption::kModal | WindowOption::kKept, false},
                      MouseCase{"Plain", WindowOption::kNone, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A window whose placement rule is its own (the chooser's graphics layout moves down one).
class LowWindow : public RecordingWindow {
 public:
  using RecordingWindow::RecordingWindow;
  void Place(int columns, int rows) override {
    Window::Place(columns, rows);
    SetFrame(frame().left, frame().top + 1, frame().right, frame().bottom + 1);
  }
};

TEST_F(WindowManagerTest, ResizePlacesEveryWindowByItsOwnRule) {
  auto* centred = windows.Add(Make(2, 1, 78, 23));  // 76 x 22, centred on 80 x 25
  auto* low =
      windows.Add(std::make_unique<LowWindow>(5, 5, 75, 19, WindowOption::kNone, &commands));
  display.ResizeTo(120, 40);
  EXPECT_EQ(Pump(), (std::vector<EventType>{kResize}));
  EXPECT_EQ(centred->frame(), (Rect{22, 9, 98, 31}));
  EXPECT_EQ(low->frame(), (Rect{25, 13 + 1, 95, 27 + 1}));
  // And the screen shows the new places: the corner of the centred window's frame.
  EXPECT_EQ(display.Screen().Columns(), 120);
  EXPECT_EQ(RoleAt(22, 9), Role::kWindow);
}

TEST_F(WindowManagerTest, CloseFromANestedLoopLeavesTheRunningWindowAlive) {
  // A button whose user function runs a nested loop (as a modal message does) in which
  // the button's own window is closed: the window must live until its handler returns.
  int destroyed = 0;
  auto window = Make(0, 0, 40, 10, WindowOption::kNone, &destroyed);
  bool back_in_handler = false;
  window->Add(std::make_unique<Button>(
      1, 1, 10, "&Go", 0, [&](WindowObject* object, const Event&, EventType code) {
        events.PutEvent(kClose, QueuePlace::kFront);
        Event event;
        while (events.GetEvent(event, GetMode::kNoWait)) windows.HandleEvent(event);
        back_in_handler = object->window() != nullptr;  // still readable: not destroyed yet
        EXPECT_EQ(destroyed, 0);
        return code;
      }));
  windows.Add(std::move(window));
  display.PressKey(Key::kEnter);
  Pump();
  EXPECT_TRUE(back_in_handler);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(windows.Count(), 0);
}

TEST_F(WindowManagerTest, BorderOfEightPixelsAndMoreIsADoubleLine) {
  auto main_window = Make(0, 0, 79, 20);
  main_window->Add(std::make_unique<Border>(8));
  auto dialog = Make(20, 5, 60, 15, WindowOption::kModal);
  dialog->Add(std::make_unique<Border>());
  windows.Add(std::move(main_window));
  windows.Add(std::move(dialog));
  EXPECT_EQ(CharAt(0, 0), 0xC9);   // double line: the thick border
  EXPECT_EQ(CharAt(20, 5), 0xDA);  // single line
}

}  // namespace
}  // namespace tw::kit::test
