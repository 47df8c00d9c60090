// The pixel painter: where borders, bars, buttons, fields, menus and lists land in pixels
// and how their states look. The font's glyphs are solid blocks, so text shows as cells.
#include <gtest/gtest.h>

#include <string>

#include "test_fonts.hpp"
#include "ui/kit/graphics/pixel_painter.hpp"

namespace tw::kit::graphics {
namespace {

class PixelPainterTest : public ::testing::Test {
 protected:
  PixelPainterTest()
      : font(*PsfFont::Parse(test::MakeBlockFont(16))), frame(640, 480), painter(frame, font) {
    painter.Desktop();
  }
  std::uint8_t At(int x, int y) const { return frame.At(x, y); }
  // Pixels of colour c in a rectangle.
  int Count(const Rect& r, std::uint8_t c) const {
    int n = 0;
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x) n += At(x, y) == c;
    return n;
  }

  PsfFont font;
  PixelFrame frame;
  PixelPainter painter;
};

TEST_F(PixelPainterTest, CellsAreAGlyphWideAndEightPixelsTaller) {
  EXPECT_EQ(painter.metrics().cell_width, 8);
  EXPECT_EQ(painter.metrics().cell_height, 24);
  EXPECT_EQ(painter.metrics().ScreenWidth(), 640);
  EXPECT_EQ(painter.metrics().ScreenHeight(), 480);
}

TEST_F(PixelPainterTest, BorderIsAsThickAsTheBorderWidth) {
  for (int width : {6, 8, 10}) {
    painter.Desktop();
    painter.Frame(Rect{10, 2, 40, 12}, Surface::kDialog, width, true);
    // Along a middle row, from the frame's left edge to the first pixel of the face.
    const int y = 7 * 24 + 12;
    // The band is light grey like the face: the dark inner line ends the border.
    int inner = 10 * 8;
    while (inner < 40 * 8 && At(inner, y) != kDarkGrey) ++inner;
    EXPECT_EQ(inner, 10 * 8 + width - 1) << "border width " << width;
    EXPECT_EQ(At(10 * 8, y), kBlack) << "outer edge, border width " << width;
    EXPECT_EQ(At(10 * 8 + width, y), kLightGrey) << "face right inside, border width " << width;
  }
}

TEST_F(PixelPainterTest, AWindowOfEightyColumnsFillsTheScreenWidth) {
  // The main window's frame: columns 0 to 80, rows 1 to 19, and its title.
  painter.Frame(Rect{0, 1, 80, 19}, Surface::kWindow, 8, true);
  painter.TitleBar(Rect{1, 1, 79, 1}, "Title", true);
  EXPECT_EQ(At(0, 200), kBlack);
  EXPECT_EQ(At(639, 200), kBlack) << "the right border is on the screen";
  EXPECT_EQ(At(320, 24), kBlack) << "top edge";
  EXPECT_EQ(At(320, 19 * 24 + 7), kBlack) << "bottom edge: the border below the last row";
  EXPECT_NE(At(320, 19 * 24 + 8), kBlack) << "desktop again";
  EXPECT_NE(At(320, 23), kBlack) << "desktop above";
}

// A window without a title (the notice) has as much border above as below, and its one
// row of text as much face above it as below; a title takes the whole top row.
TEST_F(PixelPainterTest, WindowWithoutATitleHoldsItsTextInTheMiddle) {
  const int x = 30 * 8 + 3;          // through the text
  const int glyph_top = 9 * 24 + 4;  // the text on row 9
  const int glyph_bottom = glyph_top + 15;
  for (int border : {6, 8, 10}) {
    painter.Desktop();
    painter.Frame(Rect{25, 8, 55, 10}, Surface::kDialog, border, true);
    painter.Text(30, 9, "AB", TextKind::kBody);
    int above = 0, below = 0;
    while (At(x, glyph_top - 1 - above) == kLightGrey) ++above;
    while (At(x, glyph_bottom + 1 + below) == kLightGrey) ++below;
    EXPECT_EQ(At(x, glyph_top - 1 - above), kDarkGrey) << "border " << border;
    EXPECT_EQ(above, below) << "border " << border;
    EXPECT_EQ(At(x, 9 * 24 - border), kBlack) << "top edge, border " << border;
    EXPECT_NE(At(x, 9 * 24 - border - 1), kBlack) << "nothing above, border " << border;

    painter.Frame(Rect{25, 8, 55, 10}, Surface::kDialog, border, true);
    painter.TitleBar(Rect{26, 8, 54, 8}, "T", true);
    EXPECT_EQ(At(x, 8 * 24), kBlack) << "titled: top edge on the top row, border " << border;
  }
}

TEST_F(PixelPainterTest, TitleBarSitsInsideTheBorderAndCentresItsText) {
  painter.Frame(Rect{10, 2, 50, 12}, Surface::kDialog, 6, true);
  painter.TitleBar(Rect{11, 2, 49, 2}, "ABCD", true);
  const int y = 2 * 24 + 6 + 8;  // below the 6-pixel border, mid-bar
  EXPECT_EQ(At(10 * 8 + 6, y), kBlue) << "bar starts inside the border";
  EXPECT_EQ(At(50 * 8 - 7, y), kBlue) << "and ends inside it";
  EXPECT_NE(At(10 * 8 + 5, y), kBlue);
  // Four glyphs centred in the bar's pixels.
  const int bar_left = 10 * 8 + 6, bar_width = (50 * 8 - 7) - bar_left + 1;
  const int text_left = bar_left + (bar_width - 32) / 2;
  EXPECT_EQ(Count(Rect{text_left, y, text_left + 31, y}, kWhite), 32);
  EXPECT_EQ(At(text_left - 1, y), kBlue);
  painter.TitleBar(Rect{11, 2, 49, 2}, "ABCD", false);
  EXPECT_EQ(At(bar_left, y), kDarkGrey) << "a window behind shows a grey title";
}

TEST_F(PixelPainterTest, ButtonsRaisedFocusedAndPressed) {
  const Rect area{10, 5, 21, 5};
  const int top = 5 * 24 + 1;
  const int left = 10 * 8;
  struct Case {
    ButtonState state;
    std::uint8_t top_left_bevel;  // just inside the outline
    bool thick_outline;
    int text_shift;
  };
  const Case cases[] = {
      {ButtonState::kNormal, kWhite, false, 0},
      {ButtonState::kFocused, kWhite, true, 0},
      {ButtonState::kPressed, kDarkGrey, true, 1},
  };
  for (const Case& c : cases) {
    painter.Desktop();
    painter.Button(area, "&OK", c.state);
    EXPECT_EQ(At(left, top), kBlack);
    EXPECT_EQ(At(left + 4, top + 1) == kBlack, c.thick_outline) << int(c.state);
    if (!c.thick_outline) {
      EXPECT_EQ(At(left + 4, top + 1), c.top_left_bevel) << int(c.state);
    }
    // "OK" is 16 pixels wide, centred in 96: the hotkey O starts at 40, shifted when pressed.
    const int text_x = left + 40 + c.text_shift;
    const int glyph_y = 5 * 24 + 4 + c.text_shift;
    EXPECT_EQ(At(text_x, glyph_y + 5), kRed) << "hotkey letter, state " << int(c.state);
    EXPECT_EQ(At(text_x + 8, glyph_y + 5), kBlack) << "plain letter, state " << int(c.state);
    EXPECT_NE(At(text_x - 1, glyph_y + 5), kRed);
  }
}

TEST_F(PixelPainterTest, PopUpHasAShadowThatDarkensWhatLiesBelow) {
  painter.Frame(Rect{0, 0, 79, 19}, Surface::kWindow, 0, true);  // white everywhere
  const std::vector<MenuEntry> entries = {{"&Open", false, 0}, {"", true, 0}, {"E&xit", false, 0}};
  painter.PopUp(Rect{4, 3, 14, 7}, entries, 2);
  const int box_right = 15 * 8 - 1;
  const int box_bottom = 7 * 24 + 12 - 1;
  EXPECT_EQ(At(box_right, 100), kBlack) << "box outline";
  EXPECT_EQ(At(box_right + 4, 120), kLightGrey) << "white under the shadow turns grey";
  EXPECT_EQ(At(box_right + 9, 120), kWhite) << "beyond the shadow nothing changed";
  EXPECT_EQ(At(60, box_bottom + 4), kLightGrey);
  EXPECT_EQ(At(60, box_bottom + 9), kWhite);
  // Item 2 (row 6) is chosen: a blue row with white text and a yellow hotkey.
  EXPECT_EQ(At(4 * 8 + 3, 6 * 24 + 2), kBlue);
  EXPECT_EQ(At(6 * 8 + 1, 6 * 24 + 6), kWhite) << "'E'";
  EXPECT_EQ(At(7 * 8 + 1, 6 * 24 + 6), kYellow) << "'x', the hotkey";
  EXPECT_EQ(At(7 * 8 + 1, 4 * 24 + 6), kBlack) << "'p' of an item not chosen";
  EXPECT_EQ(At(8 * 8, 5 * 24 + 12), kDarkGrey) << "the separator line";
}

TEST_F(PixelPainterTest, FieldShowsMarkedTextAndTheCaretWhenFocused) {
  FieldLook look;
  look.text = "abcdef";
  look.focused = true;
  look.mark_begin = 1;
  look.mark_end = 3;
  look.cursor = 4;
  painter.Field(Rect{10, 4, 19, 4}, look);
  const int y = 4 * 24 + 10;
  const int left = 10 * 8 + 4;
  EXPECT_EQ(At(left + 1, y), kBlack) << "'a'";
  EXPECT_EQ(At(left + 8 + 1, y), kWhite) << "'b' marked";
  EXPECT_EQ(Count(Rect{left + 8, y, left + 23, y}, kWhite), 16) << "two marked glyphs";
  EXPECT_EQ(At(10 * 8 + 2, 4 * 24 + 3), kBlue) << "focus outline";
  // Unfocused: no outline, no marking.
  look.focused = false;
  painter.Field(Rect{10, 4, 19, 4}, look);
  EXPECT_EQ(At(left + 9, y), kBlack);
  EXPECT_EQ(At(10 * 8 + 2, 4 * 24 + 3), kDarkGrey) << "sunken edge";
}

TEST_F(PixelPainterTest, FieldCaretStandsBeforeTheCursorCharacter) {
  FieldLook look;
  look.text = "  ";  // blanks: only the caret can be black
  look.focused = true;
  look.cursor = 1;
  painter.Field(Rect{10, 4, 19, 4}, look);
  const int x = 10 * 8 + 4 + 8;
  EXPECT_EQ(At(x, 4 * 24 + 10), kBlack);
  EXPECT_EQ(At(x - 1, 4 * 24 + 10), kBlack);
  EXPECT_EQ(At(x + 2, 4 * 24 + 10), kWhite);
}

// A field as full as it is wide lost the right strokes of its last glyph, and its edge
// touched a label's colon in the cell before it.
TEST_F(PixelPainterTest, FullFieldShowsEveryGlyphWholeAndStandsClearOfItsLabel) {
  painter.Text(9, 4, ":", TextKind::kBody);  // solid block: fills the whole cell
  FieldLook look;
  look.text = "abc";
  const Rect area{10, 4, 12, 4};
  painter.Clip(Rect{10, 4, 13, 4});  // the field's cells and its overhang, as a window clips
  painter.Field(area, look);
  painter.ClipToScreen();
  const int y = 4 * 24 + 10;
  const int first = 10 * 8 + 4;
  EXPECT_EQ(Count(Rect{first, y, first + 3 * 8 - 1, y}, kBlack), 24) << "three whole glyphs";
  EXPECT_NE(At(first - 1, y), kBlack) << "a gap before the text";
  EXPECT_NE(At(first + 24, y), kBlack) << "a gap after the text";
  // The sunken edge two pixels right of the label's cell, not right against it.
  EXPECT_NE(At(10 * 8, y), kDarkGrey);
  EXPECT_NE(At(10 * 8 + 1, y), kDarkGrey);
  EXPECT_EQ(At(10 * 8 + 2, y), kDarkGrey);
}

// The caret of the focused field is seen wherever the cursor stands, a full field's
// last position included, and stays clear of the focus outline.
TEST_F(PixelPainterTest, FocusedFieldAlwaysShowsItsCaret) {
  const Rect area{10, 4, 19, 4};  // ten cells
  struct Case {
    const char* name;
    std::string text;
    int first, cursor;
  };
  const Case cases[] = {
      {"empty", "", 0, 0},
      {"half full, at the end", std::string(5, ' '), 0, 5},
      {"full, at the start", std::string(10, ' '), 0, 0},
      {"full, at the end", std::string(10, ' '), 0, 10},
      {"scrolled, at the end", std::string(15, ' '), 6, 15},
  };
  const int y = 4 * 24 + 10;
  const int right_edge = 20 * 8 + 7;  // the field runs to the end of the cell after it
  for (const Case& c : cases) {
    painter.Desktop();
    painter.Clip(Rect{10, 4, 20, 4});  // the field and its overhang, as a window clips
    FieldLook look;
    look.text = c.text;  // blanks: only the caret is black
    look.first = c.first;
    look.cursor = c.cursor;
    look.focused = true;
    painter.Field(area, look);
    painter.ClipToScreen();
    const int x = 10 * 8 + 4 + (c.cursor - c.first) * 8;
    EXPECT_EQ(Count(Rect{x - 1, y, x, y}, kBlack), 2) << c.name;
    EXPECT_EQ(Count(Rect{10 * 8, y, right_edge, y}, kBlack), 2) << c.name << ": one caret";
    EXPECT_EQ(At(right_edge, y), kBlue) << c.name << ": focus outline";
    EXPECT_EQ(At(right_edge - 2, y), kWhite) << c.name << ": room between caret and outline";
  }
}

TEST_F(PixelPainterTest, ListShowsTheCurrentLineAndTheScrollBarThumb) {
  ListLook look;
  look.lines = {"one", "two", "three", "four", "five", "six", "seven"};
  look.top = 2;
  look.current = 6;
  look.focused = true;
  look.scroll_bar = true;
  const Rect area{10, 3, 30, 7};  // five rows; lines 2..6 shown
  painter.List(area, look);
  EXPECT_EQ(At(12 * 8, 7 * 24 + 2), kBlue) << "line 6, the current one, on the last row";
  EXPECT_EQ(At(10 * 8 + 3, 7 * 24 + 6), kWhite) << "its text";
  EXPECT_EQ(At(10 * 8 + 3, 3 * 24 + 6), kBlack) << "line 2's text on the first row";
  // The thumb is at the bottom of the track for the last line: row 6, just above the arrow.
  const int bar_x = 30 * 8 + 4;
  EXPECT_EQ(At(bar_x, 6 * 24 + 12), kLightGrey) << "thumb face";
  EXPECT_NE(Count(Rect{bar_x, 4 * 24 + 2, bar_x, 4 * 24 + 21}, kWhite), 0) << "bare track";
  EXPECT_EQ(Count(Rect{bar_x - 1, 3 * 24 + 6, bar_x + 1, 3 * 24 + 14}, kBlack) > 0, true)
      << "up arrow";
}

// The thumb shows the view (the first of seven lines, five in view: two trough cells of
// three), not the current line at the end of the list.
TEST_F(PixelPainterTest, ScrollThumbShowsTheViewNotTheCurrentLine) {
  ListLook look;
  look.lines = {"one", "two", "three", "four", "five", "six", "seven"};
  look.top = 0;
  look.current = 6;
  look.scroll_bar = true;
  painter.List(Rect{10, 3, 30, 7}, look);
  const int bar_x = 30 * 8 + 4;
  EXPECT_EQ(At(bar_x, 4 * 24 + 12), kLightGrey) << "thumb face, first trough cell";
  EXPECT_EQ(At(bar_x, 5 * 24 + 12), kLightGrey) << "thumb face, second trough cell";
  EXPECT_NE(Count(Rect{bar_x, 6 * 24 + 2, bar_x, 6 * 24 + 21}, kWhite), 0) << "bare track";
}

TEST_F(PixelPainterTest, ClipCutsEveryPrimitive) {
  painter.Clip(Rect{10, 5, 12, 5});
  painter.Text(8, 5, "XXXXXXXX", TextKind::kPrompt);
  EXPECT_NE(At(9 * 8 + 2, 5 * 24 + 8), kBlack) << "left of the clip";
  EXPECT_EQ(At(10 * 8 + 2, 5 * 24 + 8), kBlack);
  EXPECT_EQ(At(12 * 8 + 7, 5 * 24 + 8), kBlack);
  EXPECT_NE(At(13 * 8, 5 * 24 + 8), kBlack) << "right of the clip";
  painter.ClipToScreen();
  painter.Text(78, 19, "XXXX", TextKind::kBody);  // runs off the screen: cut, no crash
  EXPECT_EQ(At(639, 19 * 24 + 8), kBlack);
}

TEST_F(PixelPainterTest, MenuBarMarksTheOpenEntryAndItsHotkeys) {
  painter.Frame(Rect{0, 1, 80, 19}, Surface::kWindow, 8, true);
  const std::vector<MenuEntry> entries = {{" &File ", false, 1}, {" &Mode ", false, 7}};
  painter.MenuBar(Rect{1, 2, 79, 2}, entries, 1);
  const int y = 2 * 24 + 4 + 6;
  EXPECT_EQ(At(2 * 8 + 2, y), kRed) << "hotkey F";
  EXPECT_EQ(At(2 * 8 + 2, 2 * 24 + 4 + 15), kRed) << "underlined";
  EXPECT_EQ(At(3 * 8 + 2, y), kBlack);
  EXPECT_EQ(At(7 * 8 + 1, y), kBlue) << "the open entry's blank";
  EXPECT_EQ(At(8 * 8 + 2, y), kYellow) << "its hotkey M";
  EXPECT_EQ(At(9 * 8 + 2, y), kWhite);
}

}  // namespace
}  // namespace tw::kit::graphics
