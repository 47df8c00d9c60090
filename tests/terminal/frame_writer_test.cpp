// The frame writer's bytes shown by libvterm, a terminal emulator: whatever came before,
// the terminal must then show the frame, cell for cell, in each cell's look.
#include "ui/kit/terminal/frame_writer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.hpp"
#include "tests/support/pty_terminal.hpp"

namespace tw::test {
namespace {

using kit::CellGrid;
using kit::CellLook;
using kit::Role;

// xterm's strings, as terminfo gives them.
kit::TerminalCapabilities Xterm() {
  kit::TerminalCapabilities caps;
  caps.cup = "\x1b[%i%p1%d;%p2%dH";
  caps.clear = "\x1b[H\x1b[2J";
  caps.sgr0 = "\x1b(B\x1b[m";
  caps.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  caps.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  caps.bold = "\x1b[1m";
  caps.dim = "\x1b[2m";
  caps.rev = "\x1b[7m";
  caps.smul = "\x1b[4m";
  caps.civis = "\x1b[?25l";
  caps.cnorm = "\x1b[?12l\x1b[?25h";
  caps.rmam = "\x1b[?7l";
  caps.smam = "\x1b[?7h";
  caps.ech = "\x1b[%p1%dX";
  caps.el = "\x1b[K";
  caps.erases_in_colour = true;  // bce
  return caps;
}

// A terminal of old: padding in its strings, and the last cell scrolls the screen.
kit::TerminalCapabilities Vt100() {
  kit::TerminalCapabilities caps = Xterm();
  caps.cup = "\x1b[%i%p1%d;%p2%dH$<5>";
  caps.clear = "\x1b[H\x1b[J$<50>";
  caps.bold = "\x1b[1m$<2>";
  caps.last_cell_scrolls = true;
  caps.erases_in_colour = false;  // erasing gives the terminal's own colours: blanks are sent
  return caps;
}

kit::RoleLooks Looks() {
  kit::RoleLooks looks;
  looks[static_cast<std::size_t>(Role::kDesktop)] = {6, 4};
  looks[static_cast<std::size_t>(Role::kWindow)] = {0, 7};
  looks[static_cast<std::size_t>(Role::kWindowFrame)] = {15, 7, true};
  looks[static_cast<std::size_t>(Role::kMenuHotkey)] = {1, 7, false, false, false, true};
  looks[static_cast<std::size_t>(Role::kNotice)] = {-1, -1, true, false, true};
  looks[static_cast<std::size_t>(Role::kListCurrent)] = {-1, -1, false, false,
                                                         true};  // reverse only
  looks[static_cast<std::size_t>(Role::kTitleInactive)] = {};    // the terminal's own
  return looks;
}

// A screen of desktop with a window, a frame row, hotkeys and a notice in it.
CellGrid Scene() {
  CellGrid grid(80, 25);
  grid.Fill(0, 0, 80, 25, 0xB1, Role::kDesktop);
  grid.Fill(10, 3, 40, 10, ' ', Role::kWindow);
  grid.Fill(10, 3, 40, 1, 0xCD, Role::kWindowFrame);
  grid.Text(12, 5, "File", Role::kWindow);
  grid.Put(12, 5, 'F', Role::kMenuHotkey);
  grid.Text(12, 7, "\x10 Notice \x11 \x82t\x82", Role::kNotice);
  grid.Text(25, 9, "rev", Role::kListCurrent);
  grid.Text(30, 9, "plain", Role::kTitleInactive);
  grid.Fill(12, 11, 30, 1, ' ', Role::kListCurrent);  // a blank line, highlighted: not erasable
  grid.Put(79, 24, 0xDB, Role::kWindowFrame);         // the last cell
  return grid;
}

// Every cell the terminal shows against the frame and the looks.
void ExpectShown(const PtyTerminal& term, const CellGrid& grid,
                 const kit::RoleLooks& looks = Looks()) {
  int wrong = 0;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column < grid.Columns() && wrong < 5; ++column) {
      const kit::Cell want = grid.At(column, row);
      const CellLook& look = looks[static_cast<std::size_t>(want.role)];
      const ScreenCell got = term.CellAt(column, row);
      const bool same = got.text == Cp437ToUtf8(want.ch) && got.fg == look.fg &&
                        got.bg == look.bg && got.bold == look.bold && got.reverse == look.reverse &&
                        got.underline == look.underline;
      if (!same) {
        ++wrong;
        ADD_FAILURE() << "cell " << column << "," << row << ": shows '" << got.text << "' fg "
                      << got.fg << " bg " << got.bg << " bold " << got.bold << " reverse "
                      << got.reverse << ", wanted '" << Cp437ToUtf8(want.ch) << "' fg " << look.fg
                      << " bg " << look.bg << " bold " << look.bold << " reverse " << look.reverse;
      }
    }
  }
}

TEST(FrameWriterTest, TheTerminalShowsEachFrameAndOnlyChangesAreSent) {
  for (const auto& [name, caps] :
       {std::pair{"xterm", Xterm()}, std::pair{"old terminal", Vt100()}}) {
    SCOPED_TRACE(name);
    PtyTerminal term(80, 25);
    term.Feed("leftovers of the shell\r\n\x1b[1;31mred\x1b[m");
    kit::FrameWriter writer(caps, Looks());

    CellGrid grid = Scene();
    const std::string first = writer.Frame(grid, 13, 5, true);
    term.Feed(first);
    ExpectShown(term, grid);
    EXPECT_EQ(term.CursorPosition().row, 5);
    EXPECT_EQ(term.CursorPosition().col, 13);
    EXPECT_TRUE(term.CursorVisible());
    EXPECT_EQ(first.find("$<"), std::string::npos) << "padding sent";
    // libvterm never scrolls at the last cell; where a terminal would, the margins go off
    // around it.
    const bool unwrapped =
        first.find("\x1b[?7l" + Cp437ToUtf8(0xDB) + "\x1b[?7h") != std::string::npos;
    EXPECT_EQ(unwrapped, caps.last_cell_scrolls);
    // The window's blank rows are erased where erasing keeps their colour, and sent as
    // blanks where it would not.
    EXPECT_EQ(first.find("\x1b[40X") != std::string::npos, caps.erases_in_colour);
    EXPECT_EQ(first.find(std::string(40, ' ')) != std::string::npos, !caps.erases_in_colour);
    // Erasing would lose reverse video (a terminal erases in the background colour alone):
    // the highlighted blank line goes as blanks on every terminal.
    EXPECT_NE(first.find("\x1b[7m" + std::string(30, ' ')), std::string::npos);

    // Bold and reverse go off, a colour goes back to the terminal's own, the last cell
    // changes: the terminal follows, and nothing else is sent.
    grid.Text(12, 7, "Quiet", Role::kWindow);
    grid.Put(31, 9, 'L', Role::kDesktop);
    grid.Put(79, 24, 'Z', Role::kWindow);
    const std::string change = writer.Frame(grid, 0, 0, false);
    term.Feed(change);
    ExpectShown(term, grid);
    EXPECT_FALSE(term.CursorVisible());
    EXPECT_LT(change.size(), 90u) << "more than the changed cells";

    // Reverse alone goes off, where nothing else in the looks would send the reset; and a
    // reverse cell is followed by one of the terminal's own look.
    grid.Text(25, 9, "rev", Role::kWindow);
    grid.Put(20, 11, 'R', Role::kListCurrent);
    grid.Put(21, 11, 'p', Role::kTitleInactive);
    term.Feed(writer.Frame(grid, 0, 0, false));
    ExpectShown(term, grid);

    // An unchanged frame costs nothing; a forgotten screen is cleared and sent whole.
    EXPECT_EQ(writer.Frame(grid, 0, 0, false), "");
    term.Feed("\x1b[H\x1b[2Jgarbage");
    writer.Invalidate();
    term.Feed(writer.Frame(grid, 0, 0, false));
    ExpectShown(term, grid);
  }
}

TEST(FrameWriterTest, AFrameOfAnotherSizeIsSentWhole) {
  for (const auto& [name, caps] :
       {std::pair{"xterm", Xterm()}, std::pair{"old terminal", Vt100()}}) {
    SCOPED_TRACE(name);
    PtyTerminal term(80, 25);
    kit::FrameWriter writer(caps, Looks());
    term.Feed(writer.Frame(Scene(), 0, 0, false));
    CellGrid notice(60, 20);
    notice.Fill(0, 0, 60, 20, ' ', Role::kTitleInactive);
    notice.Text(10, 10, "Terminal is 60 x 20;", Role::kTitleInactive);
    term.Feed(writer.Frame(notice, 0, 0, false));
    EXPECT_EQ(term.Row(10).substr(0, 30), "          Terminal is 60 x 20;");
    EXPECT_EQ(term.Row(0).substr(0, 60), std::string(60, ' '));
    // Back to the full size: everything again, nothing of the notice left.
    term.Feed(writer.Frame(Scene(), 0, 0, false));
    ExpectShown(term, Scene());
  }
}

// A pull-down opened over a window and closed again, as the main window's Mode menu is:
// whatever order the writer sends the cells in (a shadow or a field's first letter after
// the rest, blank runs erased), the terminal shows each frame cell for cell.
TEST(FrameWriterTest, APopUpOpenedAndClosedLeavesTheScreenAsItWas) {
  const auto looks = [] {
    kit::RoleLooks l = Looks();
    l[static_cast<std::size_t>(Role::kMenu)] = {0, 7};
    l[static_cast<std::size_t>(Role::kShadow)] = {7, 0};
    l[static_cast<std::size_t>(Role::kField)] = {15, 4};
    return l;
  }();
  CellGrid window(80, 25);
  window.Fill(0, 0, 80, 25, 0xB1, Role::kDesktop);
  window.Fill(2, 1, 76, 22, ' ', Role::kWindow);
  for (int row = 4; row < 14; ++row) {
    window.Text(10, row, "Label :", Role::kWindow);
    window.Text(29, row, "Field text", Role::kField);
  }
  CellGrid menu = window;
  menu.Fill(10, 3, 18, 12, ' ', Role::kMenu);
  for (int row = 4; row < 15; ++row) menu.Fill(28, row, 2, 1, ' ', Role::kShadow);
  for (int row = 4; row < 14; ++row) menu.Text(12, row, "Item", Role::kMenu);

  for (const auto& [name, caps] :
       {std::pair{"xterm", Xterm()}, std::pair{"old terminal", Vt100()}}) {
    SCOPED_TRACE(name);
    PtyTerminal term(80, 25);
    kit::FrameWriter writer(caps, looks);
    for (const CellGrid* frame : {&window, &menu, &window, &menu}) {
      term.Feed(writer.Frame(*frame, 0, 0, false));
      ExpectShown(term, *frame, looks);
    }
  }
}

}  // namespace
}  // namespace tw::test
