/*
 * Checks what the window manager paints on the headless display. This covers the desktop fill,
 * frames, titles, labels and the menu bar row, and the roles that tell dialogs and inactive
 * windows apart. It also covers cutting at frames and screen edges, placement after a resize, how
 * many cells a repaint changes, and how clicks map to pixels in the graphics layout. Most tests
 * build windows with Make, add decorations and objects, hand them to windows, and read characters
 * and roles back through Row, CharAt and RoleAt. Pump is called where input or a resize must be
 * handled first.
 */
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
  // Once the only window is closed, every one of the 25 rows of 80 cells shows the same desktop
  // character.
  auto* window = windows.Add(Make(10, 10, 20, 12));
  windows.Close(window);
  for (int row = 0; row < 25; ++row)
    EXPECT_EQ(Row(row), std::string(80, static_cast<char>(0xB1))) << "row " << row;
  EXPECT_EQ(RoleAt(0, 0), Role::kDesktop);
}

TEST_F(PaintingTest, FrameTitleAndObjectsStandAtTheirCells) {
  // The main window of the text layout: 76 x 22 centred on 80 x 25 is columns 2..78,
  // rows 1..23; title in the top border row, the client area from (3,2).
  auto window_owned = Make(2, 1, 78, 23);
  auto* window = window_owned.get();
  window->Add(std::make_unique<Border>());
  window->Add(std::make_unique<Title>("Tinweave 3.0"));
  window->Add(std::make_unique<Label>(10, 1, "Print Mode :"));
  windows.Add(std::move(window_owned));

  EXPECT_EQ(CharAt(2, 1), 0xDA);
  EXPECT_EQ(CharAt(78, 1), 0xBF);
  EXPECT_EQ(CharAt(2, 23), 0xC0);
  EXPECT_EQ(CharAt(78, 23), 0xD9);
  EXPECT_EQ(CharAt(2, 12), 0xB3);
  EXPECT_EQ(CharAt(40, 23), 0xC4);
  EXPECT_EQ(RoleAt(2, 12), Role::kWindowFrame);
  // The title is centred in the bar between the corners (75 cells).
  const int title_at = 3 + (75 - 12) / 2;
  EXPECT_EQ(Row(1).substr(title_at, 12), "Tinweave 3.0");
  EXPECT_EQ(RoleAt(3, 1), Role::kTitle);
  EXPECT_EQ(RoleAt(77, 1), Role::kTitle);
  // The label placed at client (10,1) lands on screen (13,3), because the client area starts at
  // (3,2).
  EXPECT_EQ(Row(3).substr(13, 12), "Print Mode :");
  EXPECT_EQ(RoleAt(13, 3), Role::kPrompt);
  // Around the window the desktop is untouched.
  EXPECT_EQ(RoleAt(1, 1), Role::kDesktop);
  EXPECT_EQ(RoleAt(79, 1), Role::kDesktop);
  EXPECT_EQ(RoleAt(40, 24), Role::kDesktop);
  EXPECT_EQ(RoleAt(40, 0), Role::kDesktop);
}

TEST_F(PaintingTest, MenuBarMovesTheClientAreaDownOneRow) {
  auto window_owned = Make(0, 0, 79, 20);
  auto* window = window_owned.get();
  window->Add(std::make_unique<Border>());
  window->Add(std::make_unique<Title>("t"));
  window->Add(std::make_unique<Label>(0, 0, "first"));
  auto bar_owned = std::make_unique<MenuBar>();
  auto* bar = bar_owned.get();
  bar->Add(std::make_unique<PullDownMenu>(" &File "))->Add(std::make_unique<MenuItem>("&Save", 1));
  window->Add(std::move(bar_owned));  // added last, as the program does
  windows.Add(std::move(window_owned));
  // The ampersand is not drawn, so the six-cell entry reads " File " from column 2.
  EXPECT_EQ(Row(1).substr(2, 6), " File ");
  // A label at client (0,0) appears on row 2, because the bar takes row 1.
  EXPECT_EQ(Row(2).substr(1, 5), "first");
  // Inside the border of (0,0)-(79,20), with the top moved down one row for the bar.
  EXPECT_EQ(window->ClientArea(), (Rect{1, 2, 78, 19}));
}

TEST_F(PaintingTest, DialogsAndInactiveWindowsLookDifferent) {
  auto back_owned = Make(0, 0, 50, 15);
  auto* back = back_owned.get();
  back->Add(std::make_unique<Border>());
  back->Add(std::make_unique<Title>("back"));
  auto dialog_owned = Make(20, 5, 70, 20, WindowOption::kModal);
  auto* dialog = dialog_owned.get();
  dialog->Add(std::make_unique<Border>());
  dialog->Add(std::make_unique<Title>("ERROR !"));
  dialog->Add(std::make_unique<Label>(1, 1, "text"));
  windows.Add(std::move(back_owned));
  windows.Add(std::move(dialog_owned));
  // Adding the dialog makes the back window inactive, so its title row changes role.
  EXPECT_EQ(RoleAt(1, 0), Role::kTitleInactive);
  EXPECT_EQ(RoleAt(21, 5), Role::kTitle);
  EXPECT_EQ(RoleAt(20, 10), Role::kDialogFrame);
  EXPECT_EQ(RoleAt(30, 10), Role::kDialog);
  EXPECT_EQ(RoleAt(10, 10), Role::kWindow);
  EXPECT_EQ(RoleAt(22, 7), Role::kDialog);  // its prompt sits on the dialog's colour
  EXPECT_EQ(Row(7).substr(22, 4), "text");
}

TEST_F(PaintingTest, ObjectsAreCutAtTheirWindowsFrame) {
  auto window_owned = Make(10, 5, 30, 10);
  auto* window = window_owned.get();
  window->Add(std::make_unique<Border>());
  // The client area starts at column 11, so this label begins at column 26 and its 27 characters
  // run past the right border at column 30.
  window->Add(std::make_unique<Label>(15, 1, "far too long for the window"));
  // Client row 8 is screen row 14, below the frame's bottom row 10, so nothing of the field shows.
  window->Add(std::make_unique<TextField>(0, 8, 10, "below the frame", 20));
  windows.Add(std::move(window_owned));
  EXPECT_EQ(CharAt(30, 7), 0xB3);  // the border, not the prompt
  EXPECT_EQ(RoleAt(31, 7), Role::kDesktop);
  EXPECT_EQ(RoleAt(11, 14), Role::kDesktop);
}

class SmallScreen : public KitTest {
 protected:
  // A 40 x 12 screen in place of the 80 x 25 the other tests use.
  SmallScreen() : KitTest(false, 40, 12) {}
};

TEST_F(SmallScreen, WindowsLargerThanTheScreenDrawOnlyWhatFits) {
  // A window placed for 80 x 25 on a 40 x 12 screen: nothing is drawn outside.
  auto window_owned = Make(-18, -5, 58, 17);
  auto* window = window_owned.get();
  window->Add(std::make_unique<Border>());
  window->Add(std::make_unique<Title>("Tinweave"));
  window->Add(std::make_unique<Button>(60, 15, 20, "&Reset Printer", 10504));
  windows.Add(std::move(window_owned));
  // Resizing and pumping makes the manager place the window again by its own rule.
  display.ResizeTo(30, 10);
  Pump();
  EXPECT_EQ(display.Screen().Columns(), 30);
  EXPECT_EQ(display.Screen().Rows(), 10);
  // Centred again by its own rule: 76 wide on 30 columns starts left of the screen.
  EXPECT_EQ(window->frame().left, (30 - 76) / 2);
  // The window covers the whole screen, so even cell (0,0) is its client area.
  EXPECT_EQ(RoleAt(0, 0), Role::kWindow);
}

TEST_F(PaintingTest, PresentSendsOnlyWhatChanged) {
  auto window_owned = Make(0, 0, 40, 10);
  auto* window = window_owned.get();
  auto* field = window->Add(std::make_unique<TextField>(2, 1, 10, "abc", 10));
  window->Add(std::make_unique<TextField>(2, 3, 10, "", 10));
  windows.Add(std::move(window_owned));
  windows.Update();  // the loop's first paint
  display.Type("x");
  Pump();
  // "abc" marked became "x": three cells changed their character or role.
  EXPECT_EQ(field->Text(), "x");
  EXPECT_EQ(display.LastChangedCells(), 3);
}

TEST(UninstalledGraphicsDisplay, DoesNotInstallSoTheProgramFallsBackToText) {
  // This display reports itself not installed. The headless displays report installed, and take
  // their graphics flag from their third argument.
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
  auto window_owned = Make(0, 0, 80, 18);
  auto* window = window_owned.get();
  window->Add(std::make_unique<Button>(4, 13, 20, "Send &Line Feed", 10502));
  windows.Add(std::move(window_owned));
  Event seen;
  // Cell (6,13) carries pixel (48,208): 6 * 8 and 13 * 16, so a cell is 8 by 16 pixels in this
  // layout.
  display.Mouse(MouseAction::kPress, 6, 13);
  // Taken off the queue by hand rather than through Pump, so the pixel fields can be read before
  // the manager handles the press.
  ASSERT_TRUE(events.GetEvent(seen, GetMode::kNoWait));
  EXPECT_EQ(seen.pixel_x, 48);
  EXPECT_EQ(seen.pixel_y, 208);
  windows.HandleEvent(seen);
  display.Mouse(MouseAction::kRelease, 6, 13);
  Pump();
  EXPECT_EQ(commands, (std::vector<EventType>{10502}));
}

}  // namespace
}  // namespace tw::kit::test
