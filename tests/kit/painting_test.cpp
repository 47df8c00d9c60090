#include <gtest/gtest.h>

#include <string>

#include "kit_fixture.hpp"
#include "ui/kit/button.hpp"
#include "ui/kit/decorations.hpp"
#include "ui/kit/graphics_display.hpp"
#include "ui/kit/menu.hpp"
#include "ui/kit/static_text.hpp"
#include "ui/kit/string_field.hpp"

namespace tw::kit::test {
namespace {

using PaintingTest = KitTest;

TEST_F(PaintingTest, EmptyScreenIsTheShadedDesktop) {
  auto* window = Make(10, 10, 20, 12);
  windows.AddWindow(window);
  windows.RemoveWindow(window);
  delete window;
  for (int row = 0; row < 25; ++row)
    EXPECT_EQ(Row(row), std::string(80, static_cast<char>(0xB1))) << "row " << row;
  EXPECT_EQ(RoleAt(0, 0), Role::Desktop);
}

TEST_F(PaintingTest, FrameTitleAndObjectsStandAtTheirCells) {
  // The main window of the text layout: 76 x 22 centred on 80 x 25 is columns 2..78,
  // rows 1..23; title in the top border row, the client area from (3,2).
  auto* window = Make(2, 1, 78, 23);
  window->Add(new Border);
  window->Add(new Title("Tinweave 3.0"));
  window->Add(new Label(10, 1, "Print Mode :"));
  windows.AddWindow(window);

  EXPECT_EQ(CharAt(2, 1), 0xDA);
  EXPECT_EQ(CharAt(78, 1), 0xBF);
  EXPECT_EQ(CharAt(2, 23), 0xC0);
  EXPECT_EQ(CharAt(78, 23), 0xD9);
  EXPECT_EQ(CharAt(2, 12), 0xB3);
  EXPECT_EQ(CharAt(40, 23), 0xC4);
  EXPECT_EQ(RoleAt(2, 12), Role::WindowFrame);
  // The title is centred in the bar between the corners (75 cells).
  const int title_at = 3 + (75 - 12) / 2;
  EXPECT_EQ(Row(1).substr(title_at, 12), "Tinweave 3.0");
  EXPECT_EQ(RoleAt(3, 1), Role::Title);
  EXPECT_EQ(RoleAt(77, 1), Role::Title);
  EXPECT_EQ(Row(3).substr(13, 12), "Print Mode :");
  EXPECT_EQ(RoleAt(13, 3), Role::Prompt);
  // Around the window the desktop is untouched.
  EXPECT_EQ(RoleAt(1, 1), Role::Desktop);
  EXPECT_EQ(RoleAt(79, 1), Role::Desktop);
  EXPECT_EQ(RoleAt(40, 24), Role::Desktop);
  EXPECT_EQ(RoleAt(40, 0), Role::Desktop);
}

TEST_F(PaintingTest, MenuBarMovesTheClientAreaDownOneRow) {
  auto* window = Make(0, 0, 79, 20);
  window->Add(new Border);
  window->Add(new Title("t"));
  window->Add(new Label(0, 0, "first"));
  auto* bar = new MenuBar;
  bar->Add(new PullDownMenu(" &File "))->Add(new MenuItem("&Save", 1));
  window->Add(bar);  // added last, as the program does
  windows.AddWindow(window);
  EXPECT_EQ(Row(1).substr(2, 6), " File ");
  EXPECT_EQ(Row(2).substr(1, 5), "first");
  EXPECT_EQ(window->ClientArea(), (Rect{1, 2, 78, 19}));
}

TEST_F(PaintingTest, DialogsAndInactiveWindowsLookDifferent) {
  auto* back = Make(0, 0, 50, 15);
  back->Add(new Border);
  back->Add(new Title("back"));
  auto* dialog = Make(20, 5, 70, 20, WindowOption::Modal);
  dialog->Add(new Border);
  dialog->Add(new Title("ERROR !"));
  dialog->Add(new Label(1, 1, "text"));
  windows.AddWindow(back);
  windows.AddWindow(dialog);
  EXPECT_EQ(RoleAt(1, 0), Role::TitleInactive);
  EXPECT_EQ(RoleAt(21, 5), Role::Title);
  EXPECT_EQ(RoleAt(20, 10), Role::DialogFrame);
  EXPECT_EQ(RoleAt(30, 10), Role::Dialog);
  EXPECT_EQ(RoleAt(10, 10), Role::Window);
  EXPECT_EQ(RoleAt(22, 7), Role::Dialog);  // its prompt sits on the dialog's colour
  EXPECT_EQ(Row(7).substr(22, 4), "text");
}

TEST_F(PaintingTest, ObjectsAreCutAtTheirWindowsFrame) {
  auto* window = Make(10, 5, 30, 10);
  window->Add(new Border);
  window->Add(new Label(15, 1, "far too long for the window"));
  window->Add(new TextField(0, 8, 10, "below the frame", 20));
  windows.AddWindow(window);
  EXPECT_EQ(CharAt(30, 7), 0xB3);  // the border, not the prompt
  EXPECT_EQ(RoleAt(31, 7), Role::Desktop);
  EXPECT_EQ(RoleAt(11, 14), Role::Desktop);
}

class SmallScreen : public KitTest {
 protected:
  SmallScreen() : KitTest(false, 40, 12) {}
};

TEST_F(SmallScreen, WindowsLargerThanTheScreenDrawOnlyWhatFits) {
  // A window placed for 80 x 25 on a 40 x 12 screen: nothing is drawn outside.
  auto* window = Make(-18, -5, 58, 17);
  window->Add(new Border);
  window->Add(new Title("Tinweave"));
  window->Add(new Button(60, 15, 20, "&Reset Printer", 10504));
  windows.AddWindow(window);
  display.ResizeTo(30, 10);
  Pump();
  EXPECT_EQ(display.Screen().Columns(), 30);
  EXPECT_EQ(display.Screen().Rows(), 10);
  // Centred again by its own rule: 76 wide on 30 columns starts left of the screen.
  EXPECT_EQ(window->frame().left, (30 - 76) / 2);
  EXPECT_EQ(RoleAt(0, 0), Role::Window);
}

TEST_F(PaintingTest, PresentSendsOnlyWhatChanged) {
  auto* window = Make(0, 0, 40, 10);
  auto* field = window->Add(new TextField(2, 1, 10, "abc", 10));
  window->Add(new TextField(2, 3, 10, "", 10));
  windows.AddWindow(window);
  windows.Update();  // the loop's first paint
  display.Type("x");
  Pump();
  // "abc" marked became "x": three cells changed their character or role.
  EXPECT_EQ(field->Text(), "x");
  EXPECT_EQ(display.LastChangedCells(), 3);
}

TEST(UninstalledGraphicsDisplay, DoesNotInstallSoTheProgramFallsBackToText) {
  UninstalledGraphicsDisplay graphics;
  EXPECT_FALSE(graphics.Installed());
  EXPECT_TRUE(graphics.Graphics());
  HeadlessDisplay text(80, 25, false);
  HeadlessDisplay pixels(80, 25, true);
  EXPECT_TRUE(text.Installed());
  EXPECT_FALSE(text.Graphics());
  EXPECT_TRUE(pixels.Graphics());
}

class GraphicsLayout : public KitTest {
 protected:
  GraphicsLayout() : KitTest(true) {}
};

TEST_F(GraphicsLayout, ClicksCarryPixelsAndLandOnCells) {
  auto* window = Make(0, 0, 80, 18);
  window->Add(new Button(4, 13, 20, "Send &Line Feed", 10502));
  windows.AddWindow(window);
  Event seen;
  display.Mouse(MouseAction::Press, 6, 13);
  ASSERT_TRUE(events.GetEvent(seen, GetMode::NoWait));
  EXPECT_EQ(seen.pixel_x, 48);
  EXPECT_EQ(seen.pixel_y, 208);
  windows.HandleEvent(seen);
  display.Mouse(MouseAction::Release, 6, 13);
  Pump();
  EXPECT_EQ(commands, (std::vector<EventType>{10502}));
}

}  // namespace
}  // namespace tw::kit::test
