/*
 * Draws each kit primitive straight into the CellGrid; every write goes through Put, SetRole or
 * Fill, which drop whatever lies outside the current clip rectangle. Frame records the surface
 * kind, which later Text calls read. Field records the text cursor, which Desktop hides again. The
 * order of painting within a frame therefore matters: Desktop comes first, since it fills the
 * whole screen, and each window's Frame comes before its contents, since it fills the window's
 * area. Rectangles include their right and bottom cells, hence the minus one in the screen
 * rectangle.
 */
#include "ui/kit/cell_painter.hpp"

#include <algorithm>
#include <cstdint>

#include "ui/kit/hotkey.hpp"
#include "ui/kit/scroll_thumb.hpp"

namespace tw::kit {

namespace {

// Code page 437 characters of the classic look.
constexpr std::uint8_t kShade = 0xB1;
constexpr std::uint8_t kLightShade = 0xB0;
constexpr std::uint8_t kSolid = 0xFE;
constexpr std::uint8_t kArrowUp = 0x18;
constexpr std::uint8_t kArrowDown = 0x19;
constexpr std::uint8_t kPointRight = 0x10;
constexpr std::uint8_t kPointLeft = 0x11;

struct BoxChars {
  std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr BoxChars kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr BoxChars kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
constexpr std::uint8_t kTeeLeft = 0xC3;  // separator start inside a single box
constexpr std::uint8_t kTeeRight = 0xB4;

// Thick borders (the main window's) get the double line.
constexpr int kDoubleLineFrom = 8;

}  // namespace

void CellPainter::Clip(const Rect& area) {
  // Clipping to an area partly off the screen keeps only its on-screen part.
  clip_ = area.Intersect(Rect{0, 0, grid_.Columns() - 1, grid_.Rows() - 1});
}

void CellPainter::ClipToScreen() {
  clip_ = Rect{0, 0, grid_.Columns() - 1, grid_.Rows() - 1};
}

void CellPainter::Put(int column, int row, std::uint8_t ch, Role role) {
  // Every primitive draws through these helpers, so the grid is never touched outside the clip set
  // by Clip.
  if (clip_.Contains(column, row)) grid_.Put(column, row, ch, role);
}

void CellPainter::SetRole(int column, int row, Role role) {
  if (clip_.Contains(column, row)) grid_.SetRole(column, row, role);
}

void CellPainter::Fill(const Rect& area, std::uint8_t ch, Role role) {
  const Rect r = area.Intersect(clip_);
  if (!r.Empty()) grid_.Fill(r.left, r.top, r.Width(), r.Height(), ch, role);
}

void CellPainter::Box(const Rect& box, bool double_line, Role role) {
  const BoxChars& b = double_line ? kDouble : kSingle;
  // Edges are drawn first and corners last; in a box one cell wide or tall the corners share
  // cells, and the last one written wins.
  for (int column = box.left + 1; column < box.right; ++column) {
    Put(column, box.top, b.horizontal, role);
    Put(column, box.bottom, b.horizontal, role);
  }
  for (int row = box.top + 1; row < box.bottom; ++row) {
    Put(box.left, row, b.vertical, role);
    Put(box.right, row, b.vertical, role);
  }
  Put(box.left, box.top, b.top_left, role);
  Put(box.right, box.top, b.top_right, role);
  Put(box.left, box.bottom, b.bottom_left, role);
  Put(box.right, box.bottom, b.bottom_right, role);
}

int CellPainter::HotkeyText(int column, int row, std::string_view text, Role role, Role hotkey,
                            int limit) {
  // The callback returns false once used reaches limit, which ends the walk; a limit of 0 or less
  // returns before anything is drawn.
  int used = 0;
  if (limit <= 0) return used;
  ForEachShown(text, [&](std::uint8_t ch, bool is_hotkey) {
    Put(column + used, row, ch, is_hotkey ? hotkey : role);
    return ++used < limit;
  });
  return used;
}

void CellPainter::Desktop() {
  // The clip is reset first, so a clip left over from the last frame cannot leave parts of the
  // desktop unpainted. The cursor stays hidden until a focused field sets it again.
  ClipToScreen();
  Fill(clip_, kShade, Role::kDesktop);
  cursor_visible_ = false;
}

void CellPainter::Frame(const Rect& frame, Surface surface, int border_width, bool /*active*/) {
  surface_ = surface;
  const bool dialog = surface == Surface::kDialog;
  Fill(frame, ' ', dialog ? Role::kDialog : Role::kWindow);
  // A border needs at least 2 by 2 cells. A width of kDoubleLineFrom or more picks the double
  // line, so a dialog's kDialogBorderWidth of 6 gets the single line.
  if (border_width > 0 && frame.Width() >= 2 && frame.Height() >= 2)
    Box(frame, border_width >= kDoubleLineFrom, dialog ? Role::kDialogFrame : Role::kWindowFrame);
}

void CellPainter::TitleBar(const Rect& bar, std::string_view text, bool active) {
  const Role role = active ? Role::kTitle : Role::kTitleInactive;
  Fill(bar, ' ', role);
  const int width = bar.Width();
  const int length = static_cast<int>(text.size());
  // Centres the title: a bar 20 wide and a text of 6 give a start of (20-6)/2 = 7. A text as wide
  // as the bar or wider starts at 0 and is cut at the bar's width.
  const int start = length < width ? (width - length) / 2 : 0;
  for (int i = 0; i < length && start + i < width; ++i)
    Put(bar.left + start + i, bar.top, static_cast<std::uint8_t>(text[i]), role);
}

void CellPainter::MenuBar(const Rect& bar, const std::vector<MenuEntry>& entries, int selected) {
  Fill(bar, ' ', Role::kMenuBar);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const bool on = static_cast<int>(i) == selected;
    // The limit runs from the entry's column to the bar's right edge inclusive, so the last entry
    // is cut at the end of the bar.
    HotkeyText(
        entries[i].column, bar.top, entries[i].text, on ? Role::kMenuBarSelected : Role::kMenuBar,
        on ? Role::kMenuSelectedHotkey : Role::kMenuBarHotkey, bar.right - entries[i].column + 1);
  }
}

void CellPainter::PopUp(const Rect& box, const std::vector<MenuEntry>& entries, int selected) {
  Fill(box, ' ', Role::kMenu);
  Box(box, false, Role::kMenu);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int row = box.top + 1 + static_cast<int>(i);
    if (entries[i].separator) {
      // A separator row replaces the side lines with tees joined by a horizontal line, and it
      // takes no selection highlight.
      Put(box.left, row, kTeeLeft, Role::kMenu);
      for (int column = box.left + 1; column < box.right; ++column)
        Put(column, row, kSingle.horizontal, Role::kMenu);
      Put(box.right, row, kTeeRight, Role::kMenu);
      continue;
    }
    const bool on = static_cast<int>(i) == selected;
    // The highlight runs only between the box's sides, so the frame keeps the menu role.
    if (on) Fill(Rect{box.left + 1, row, box.right - 1, row}, ' ', Role::kMenuSelected);
    // The text starts two columns inside the left side; the limit Width()-3 lets it run up to the
    // cell just inside the right side.
    HotkeyText(box.left + 2, row, entries[i].text, on ? Role::kMenuSelected : Role::kMenu,
               on ? Role::kMenuSelectedHotkey : Role::kMenuHotkey, box.Width() - 3);
  }
  // The shadow darkens what lies below and to the right, two columns wide as on DOS.
  for (int row = box.top + 1; row <= box.bottom + 1; ++row)
    for (int column = box.right + 1; column <= box.right + 2; ++column)
      SetRole(column, row, Role::kShadow);
  // SetRole keeps the characters already drawn and changes only their role. This bottom row starts
  // two columns in from the box's left side, and its last cell touches the right-hand shadow,
  // which already covers columns right+1 and right+2 of this row.
  for (int column = box.left + 2; column <= box.right; ++column)
    SetRole(column, box.bottom + 1, Role::kShadow);
}

void CellPainter::Button(const Rect& area, std::string_view text, ButtonState state) {
  Role role = Role::kButton;
  Role hotkey = Role::kButtonHotkey;
  if (state == ButtonState::kFocused) {
    role = Role::kButtonFocused;
    hotkey = Role::kButtonFocusedHotkey;
  } else if (state == ButtonState::kPressed) {
    // While the button is held, the text and the hotkey share one role, so the hotkey is not
    // picked out.
    role = hotkey = Role::kButtonPressed;
  }
  Fill(area, ' ', role);
  const int width = area.Width();
  const int shown = static_cast<int>(ShownLength(text));
  // Centres on ShownLength rather than the raw text size: width 10 with 4 shown characters starts
  // at (10-4)/2 = 3. The limit width-start stops the text at the area's right edge.
  const int start = shown < width ? (width - shown) / 2 : 0;
  HotkeyText(area.left + start, area.top, text, role, hotkey, width - start);
  // Markers keep the focus visible on a monochrome screen too.
  if (state != ButtonState::kNormal && shown + 2 <= width) {
    // Drawn only when shown+2 <= width; with 8 shown characters in width 9 the text starts at
    // column 0, and a marker there would cover it.
    Put(area.left, area.top, kPointRight, role);
    Put(area.right, area.top, kPointLeft, role);
  }
}

void CellPainter::Field(const Rect& area, const FieldLook& look) {
  const Role role = look.focused ? Role::kFieldFocused : Role::kField;
  Fill(area, ' ', role);
  const int length = static_cast<int>(look.text.size());
  // look.first is the first text index in view, so character i lands at column left+i-first and
  // drawing stops past the right edge. The marked range, mark_begin up to but not including
  // mark_end, shows only while the field is focused.
  for (int i = std::max(look.first, 0); i < length; ++i) {
    const int column = area.left + i - look.first;
    if (column > area.right) break;
    const bool marked = look.focused && i >= look.mark_begin && i < look.mark_end;
    Put(column, area.top, static_cast<std::uint8_t>(look.text[i]),
        marked ? Role::kFieldMarked : role);
  }
  if (look.focused && look.cursor >= 0) {
    // Example: left 5, right 14, first 0 and cursor 10 give column 15, one past the field, which
    // the next step moves back to 14.
    int column = area.left + look.cursor - look.first;
    // Past the last character of a full field the cursor stays on the last cell.
    if (column == area.right + 1 && look.first == 0) column = area.right;
    // The cursor is recorded only when its column lies within the field and within the clip;
    // otherwise the cursor state from earlier painting stays.
    if (column <= area.right && clip_.Contains(column, area.top)) Cursor(column, area.top, true);
  }
}

void CellPainter::List(const Rect& area, const ListLook& look) {
  // With a scroll bar, the rightmost column is kept for the bar and the text stops one column
  // short of it.
  const int text_right = look.scroll_bar ? area.right - 1 : area.right;
  const int count = static_cast<int>(look.lines.size());
  for (int r = 0; r < area.Height(); ++r) {
    const int line = look.top + r;
    const int row = area.top + r;
    Role role = Role::kList;
    if (line == look.current) role = look.focused ? Role::kListCurrentFocused : Role::kListCurrent;
    // The role applies only to rows that hold a line, so a current index past the end of the list
    // never colours the blank rows.
    Fill(Rect{area.left, row, text_right, row}, ' ', line < count ? role : Role::kList);
    if (line >= count) continue;
    const std::string_view text = look.lines[static_cast<std::size_t>(line)];
    for (int i = 0; i < static_cast<int>(text.size()) && area.left + i <= text_right; ++i)
      Put(area.left + i, row, static_cast<std::uint8_t>(text[i]), role);
  }
  if (!look.scroll_bar) return;
  const int column = area.right;
  for (int row = area.top; row <= area.bottom; ++row)
    Put(column, row, kLightShade, Role::kScrollBar);
  // A list shorter than two rows has no room for both arrows, so it shows only the light shade.
  if (area.Height() < 2) return;
  Put(column, area.top, kArrowUp, Role::kScrollBar);
  Put(column, area.bottom, kArrowDown, Role::kScrollBar);
  // The thumb shows the part of the list in view, wherever the current line is.
  const ScrollThumb thumb = ThumbOf(area.Height() - 2, count, area.Height(), look.top);
  for (int i = 0; i < thumb.size; ++i)
    Put(column, area.top + 1 + thumb.first + i, kSolid, Role::kScrollBar);
}

void CellPainter::Text(int column, int row, std::string_view text, TextKind kind) {
  // On a dialog surface, as the last Frame set it, every text kind takes the dialog role, so
  // labels share the dialog's background.
  Role role = kind == TextKind::kPrompt ? Role::kPrompt : Role::kText;
  if (surface_ == Surface::kDialog) role = Role::kDialog;
  for (std::size_t i = 0; i < text.size(); ++i)
    Put(column + static_cast<int>(i), row, static_cast<std::uint8_t>(text[i]), role);
}

void CellPainter::Cursor(int column, int row, bool visible) {
  // Only records the cursor for the accessors; nothing is drawn into the grid.
  cursor_column_ = column;
  cursor_row_ = row;
  cursor_visible_ = visible;
}

}  // namespace tw::kit
