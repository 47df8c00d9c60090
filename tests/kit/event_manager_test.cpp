/*
 * Tests the kit's event manager against a scripted headless display and a fake clock. Events the
 * program posts go at the end or the front of a queue that holds 100, and queued events are handed
 * out before the display is polled for new input. Keys, clicks, resizes and redraws from the
 * display become kit events with their details. A switched-off device drops its input. An
 * interrupt, or an exit signal noted during a blocking wait, becomes kExit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fake_clock.hpp"
#include "platform/exit_signal.hpp"
#include "ui/kit/cell_grid.hpp"
#include "ui/kit/cell_painter.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/headless_display.hpp"

namespace tw::kit {
namespace {

class EventManagerTest : public ::testing::Test {
 protected:
  // The manager is built on this display with a queue of 100 events, as the full-queue test shows,
  // and on this fake clock. Add hands back the keyboard and mouse pointers so tests can switch
  // those devices off.
  EventManagerTest() : display(80, 25), events(display, 100, clock) {
    keyboard = events.Add(std::make_unique<KeyboardDevice>());
    mouse = events.Add(std::make_unique<MouseDevice>());
    events.Add(std::make_unique<CursorDevice>(false));
  }

  // Takes events without waiting until none is left, so both the queue and any input already
  // scripted on the display are drained.
  std::vector<EventType> DrainTypes() {
    std::vector<EventType> types;
    Event event;
    while (events.GetEvent(event, GetMode::kNoWait)) types.push_back(event.type);
    return types;
  }

  tw::test::FakeClock clock;
  HeadlessDisplay display;
  EventManager events;
  KeyboardDevice* keyboard = nullptr;
  MouseDevice* mouse = nullptr;
};

struct PutCase {
  const char* name;
  std::vector<std::pair<EventType, QueuePlace>> puts;
  std::vector<EventType> expected;
};

class QueueOrder : public EventManagerTest, public ::testing::WithParamInterface<PutCase> {};

TEST_P(QueueOrder, EventsComeOutInQueueOrder) {
  for (const auto& [type, place] : GetParam().puts) ASSERT_TRUE(events.PutEvent(type, place));
  EXPECT_EQ(DrainTypes(), GetParam().expected);
}

constexpr auto kEnd = QueuePlace::kEnd;
constexpr auto kFront = QueuePlace::kFront;

// Each case's name becomes its test name. kFront puts ahead of all queued events, so two front
// puts come out newest first.
INSTANTIATE_TEST_SUITE_P(
    Places, QueueOrder,
    ::testing::Values(
        PutCase{"AtEndKeepsOrder", {{1, kEnd}, {2, kEnd}, {3, kEnd}}, {1, 2, 3}},
        PutCase{"AtFrontJumpsTheQueue", {{1, kEnd}, {2, kEnd}, {kClose, kFront}}, {kClose, 1, 2}},
        PutCase{"LastFrontPutComesFirst", {{1, kFront}, {2, kFront}}, {2, 1}},
        // A dialog's close goes in front of its completion command, whatever the order
        // in which they were posted.
        PutCase{"CloseBeforeCompletion", {{10705, kEnd}, {kClose, kFront}}, {kClose, 10705}}),
    [](const auto& info) { return std::string(info.param.name); });

// Capacity is 100: the 101st put is refused. A front put is refused too rather than pushing out a
// queued event, and the refused puts leave the held events in their order.
TEST_F(EventManagerTest, FullQueueRefusesAndKeepsWhatItHolds) {
  for (EventType i = 1; i <= 100; ++i) ASSERT_TRUE(events.PutEvent(i)) << i;
  EXPECT_FALSE(events.PutEvent(101));
  EXPECT_FALSE(events.PutEvent(kClose, QueuePlace::kFront));
  EXPECT_EQ(events.Pending(), 100);
  const auto types = DrainTypes();
  ASSERT_EQ(types.size(), 100u);
  EXPECT_EQ(types.front(), 1);
  EXPECT_EQ(types.back(), 100);
  // Room again once events were taken.
  EXPECT_TRUE(events.PutEvent(7));
}

// The key is typed before the event is put, yet the put comes out first: the queue is emptied
// before the display is polled.
TEST_F(EventManagerTest, QueuedEventsComeBeforeNewInput) {
  display.TypeChar('a');
  events.PutEvent(10002);
  EXPECT_EQ(DrainTypes(), (std::vector<EventType>{10002, kKeyEvent}));
}

TEST_F(EventManagerTest, KeyAndMouseInputBecomeEventsWithTheirDetails) {
  // Event time is the clock's milliseconds divided by ten, so 12340 ms becomes 1234.
  clock.now_ms = 12340;
  display.TypeChar(static_cast<char>(0x82), kAlt);  // code page 437 e acute
  display.Mouse(MouseAction::kPress, 12, 7, 1);
  Event key;
  Event click;
  ASSERT_TRUE(events.GetEvent(key));
  ASSERT_TRUE(events.GetEvent(click));
  EXPECT_EQ(key.type, kKeyEvent);
  EXPECT_EQ(key.key, Key::kChar);
  EXPECT_EQ(key.ch, 0x82);
  EXPECT_EQ(key.modifiers, kAlt);
  EXPECT_EQ(key.time, 1234);
  EXPECT_EQ(click.type, kMouseEvent);
  EXPECT_EQ(click.action, MouseAction::kPress);
  EXPECT_EQ(click.button, 1);
  EXPECT_EQ(click.column, 12);
  EXPECT_EQ(click.row, 7);
}

TEST_F(EventManagerTest, SwitchedOffDeviceDropsItsInput) {
  // With the mouse off its click is dropped while the key still arrives. With the keyboard off
  // too, nothing is left.
  mouse->SwitchOn(false);
  display.Click(3, 3);
  display.PressKey(Key::kEnter);
  EXPECT_EQ(DrainTypes(), (std::vector<EventType>{kKeyEvent}));
  keyboard->SwitchOn(false);
  display.PressKey(Key::kEnter);
  EXPECT_TRUE(DrainTypes().empty());
}

TEST_F(EventManagerTest, InterruptPutsExitInFrontAndStaysKnown) {
  events.PutEvent(10002);
  // The interrupt waits in the display, so Interrupted stays false until GetEvent reaches the
  // display after the queued 10002.
  display.Interrupt();
  EXPECT_FALSE(events.Interrupted());
  Event event;
  // The queue is not empty, so the display is not asked yet.
  ASSERT_TRUE(events.GetEvent(event));
  EXPECT_EQ(event.type, 10002);
  ASSERT_TRUE(events.GetEvent(event));
  EXPECT_EQ(event.type, kExit);
  EXPECT_TRUE(events.Interrupted());
}

TEST_F(EventManagerTest, ResizeAndRedrawBecomeKitEvents) {
  // The resize is reported as kResize, and the display keeps its new size of 100 by 30.
  display.ResizeTo(100, 30);
  display.Script(RawInput{RawInput::Type::kRedraw});
  EXPECT_EQ(DrainTypes(), (std::vector<EventType>{kResize, kRedraw}));
  EXPECT_EQ(display.Columns(), 100);
  EXPECT_EQ(display.Rows(), 30);
}

TEST_F(EventManagerTest, WaitingGetEventTakesScriptedInput) {
  display.PressKey(Key::kTab);
  Event event;
  ASSERT_TRUE(events.GetEvent(event, GetMode::kWait));
  EXPECT_TRUE(event.IsKey(Key::kTab));
  EXPECT_FALSE(display.Starved());
}

TEST_F(EventManagerTest, NoWaitOnNothingReturnsFalse) {
  Event event;
  EXPECT_FALSE(events.GetEvent(event, GetMode::kNoWait));
}

// A display that reports nothing while an exit signal arrives during its second poll (as
// SIGTERM does to an idle desktop window), and a key only on its fifth.
class QuietDisplay final : public Display {
 public:
  bool Installed() const override { return true; }
  bool Graphics() const override { return true; }
  int Columns() const override { return grid_.Columns(); }
  int Rows() const override { return grid_.Rows(); }
  Painter& Paint() override { return painter_; }
  void Present() override {}
  // Poll two notes the exit signal, and only poll five returns Enter. A kExit result therefore
  // shows the manager checked the signal before that key came.
  bool Poll(RawInput& out, int) override {
    ++polls_;
    if (polls_ == 2) exit_signal::Note();
    if (polls_ < 5) return false;
    out = RawInput{};
    out.type = RawInput::Type::kKey;
    out.key = Key::kEnter;
    return true;
  }
  void Beep(int, int) override {}

 private:
  CellGrid grid_{80, 25};
  CellPainter painter_{grid_};
  int polls_ = 0;
};

TEST(EventManagerExit, ExitSignalDuringABlockingWaitIsTheNextEvent) {
  tw::test::FakeClock clock;
  QuietDisplay display;
  // A queue of 10 events, with only the keyboard device added.
  EventManager events(display, 10, clock);
  events.Add(std::make_unique<KeyboardDevice>());
  Event event;
  // The blocking wait returns kExit instead of waiting for the Enter of the fifth poll.
  ASSERT_TRUE(events.GetEvent(event, GetMode::kWait));
  // Forget clears the signal QuietDisplay noted, before any expectation runs.
  exit_signal::Forget();
  EXPECT_EQ(event.type, kExit);
  EXPECT_TRUE(events.Interrupted());
}

}  // namespace
}  // namespace tw::kit
