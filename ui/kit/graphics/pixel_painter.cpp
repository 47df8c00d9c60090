#include "ui/kit/graphics/pixel_painter.hpp"

#include <algorithm>

#include "ui/kit/hotkey.hpp"
#include "ui/kit/scroll_thumb.hpp"

namespace tw::kit::graphics {

namespace {

// The look, by what each thing is.
constexpr Colour kWindowFace = kWhite;
constexpr Colour kDialogFace = kLightGrey;
constexpr Colour kBorderBand = kLightGrey;
constexpr Colour kTitleActive = kBlue;
constexpr Colour kTitleInactive = kDarkGrey;
constexpr Colour kHighlight = kBlue;  // chosen menu entry, current list line, marked text
constexpr Colour kHotkey = kRed;
constexpr Colour kHotkeyOnHighlight = kYellow;
constexpr Colour kButtonFace = kLightGrey;
constexpr Colour kFieldFace = kWhite;
constexpr Colour kFocusMark = kBlue;

constexpr int kButtonBevel = 2;
constexpr int kShadowOffset = 8;

Rect Inset(const Rect& r, int by) {
  return Rect{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

}  // namespace

PixelPainter::PixelPainter(PixelFrame& frame, const PsfFont& font)
    : frame_(frame), font_(font), metrics_(CellMetrics::For(font)) {}

void PixelPainter::Clip(const Rect& area) {
  frame_.SetClip(metrics_.Pixels(area));
}

void PixelPainter::ClipToScreen() {
  frame_.ClipToScreen();
}

Rect PixelPainter::FramePixels(const Rect& frame, int border_width, bool titled) const {
  if (border_width <= 0) return metrics_.Pixels(frame);
  // The border takes the outermost column on the left and on the right; below the last
  // row it adds its own thickness, so that a window of W columns is W cells wide. The top
  // row holds the title; without one the border above is as thick as the one below, so
  // that what the window holds sits in the middle of it.
  const int top = titled ? frame.top * metrics_.cell_height
                         : (frame.top + 1) * metrics_.cell_height - border_width;
  return Rect{frame.left * metrics_.cell_width, top, frame.right * metrics_.cell_width - 1,
              frame.bottom * metrics_.cell_height + border_width - 1};
}

Rect PixelPainter::InsideBorder(const Rect& bar) const {
  // Bars run from border to border, whatever columns the kit gives them.
  const Rect inside = Inset(frame_pixels_, frame_border_);
  return Rect{inside.left, std::max(bar.top, inside.top), inside.right, bar.bottom};
}

void PixelPainter::PlainText(int x, int y, std::string_view text, std::uint8_t colour) {
  for (char ch : text) {
    frame_.Glyph(font_, static_cast<std::uint8_t>(ch), x, y, colour);
    x += metrics_.cell_width;
  }
}

int PixelPainter::HotkeyText(int x, int y, std::string_view text, std::uint8_t colour,
                             std::uint8_t hotkey) {
  const int start = x;
  ForEachShown(text, [&](std::uint8_t ch, bool is_hotkey) {
    frame_.Glyph(font_, ch, x, y, is_hotkey ? hotkey : colour);
    if (is_hotkey) frame_.HLine(x, x + metrics_.cell_width - 2, y + font_.Height() - 1, hotkey);
    x += metrics_.cell_width;
    return true;
  });
  return x - start;
}

void PixelPainter::Desktop() {
  frame_.ClipToScreen();
  frame_.Checker(frame_.Screen(), kDesktopColours[0], kDesktopColours[1]);
}

void PixelPainter::Frame(const Rect& frame, Surface surface, int border_width, bool /*active*/) {
  surface_ = surface;
  frame_cells_ = frame;
  frame_border_ = std::max(border_width, 0);
  PaintFrame(false);
}

void PixelPainter::PaintFrame(bool titled) {
  frame_titled_ = titled;
  frame_pixels_ = FramePixels(frame_cells_, frame_border_, titled);
  frame_.Fill(frame_pixels_, surface_ == Surface::kDialog ? kDialogFace : kWindowFace);
  if (frame_border_ == 0) return;
  if (frame_border_ < 3) {
    frame_.Outline(frame_pixels_, frame_border_, kBlack);
    return;
  }
  // Black edge, a raised band, and a dark line where the inside begins.
  frame_.Outline(frame_pixels_, 1, kBlack);
  const Rect band = Inset(frame_pixels_, 1);
  frame_.Outline(band, frame_border_ - 2, kBorderBand);
  frame_.Bevel(band, 1, kWhite, kDarkGrey);
  frame_.Outline(Inset(frame_pixels_, frame_border_ - 1), 1, kDarkGrey);
}

void PixelPainter::TitleBar(const Rect& bar, std::string_view text, bool active) {
  // The title comes right after its frame and takes the whole top row: the frame grows
  // to hold it.
  if (!frame_titled_ && bar.top == frame_cells_.top) PaintFrame(true);
  Rect px = metrics_.Pixels(bar);
  if (px.top == frame_pixels_.top) px.top += frame_border_;  // below the top border
  px = InsideBorder(px);
  const Rect saved = frame_.Clip();
  frame_.SetClip(px.Intersect(saved));
  frame_.Fill(px, active ? kTitleActive : kTitleInactive);
  const int width = static_cast<int>(text.size()) * metrics_.cell_width;
  const int x = px.left + std::max(0, (px.Width() - width) / 2);
  const int y = px.top + (px.Height() - font_.Height()) / 2;
  PlainText(x, y, text, active ? kWhite : kLightGrey);
  frame_.SetClip(saved);
}

void PixelPainter::MenuBar(const Rect& bar, const std::vector<MenuEntry>& entries, int selected) {
  const Rect px = InsideBorder(metrics_.Pixels(bar));
  frame_.Fill(px, kWhite);
  frame_.HLine(px.left, px.right, px.bottom, kDarkGrey);
  const int y = GlyphTop(bar.top);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int x = entries[i].column * metrics_.cell_width;
    const bool on = static_cast<int>(i) == selected;
    if (on) {
      const int width = static_cast<int>(ShownLength(entries[i].text)) * metrics_.cell_width;
      frame_.Fill(Rect{x, px.top + 1, x + width - 1, px.bottom - 1}, kHighlight);
    }
    HotkeyText(x, y, entries[i].text, on ? kWhite : kBlack, on ? kHotkeyOnHighlight : kHotkey);
  }
}

void PixelPainter::PopUp(const Rect& box, const std::vector<MenuEntry>& entries, int selected) {
  const int cw = metrics_.cell_width;
  const int ch = metrics_.cell_height;
  // Half a row of margin above the first item and below the last.
  const Rect px{box.left * cw, box.top * ch + ch / 2, (box.right + 1) * cw - 1,
                box.bottom * ch + ch / 2 - 1};
  frame_.Darken(Rect{px.right + 1, px.top + kShadowOffset, px.right + kShadowOffset,
                     px.bottom + kShadowOffset});
  frame_.Darken(Rect{px.left + kShadowOffset, px.bottom + 1, px.right, px.bottom + kShadowOffset});
  frame_.Fill(px, kWhite);
  frame_.Outline(px, 1, kBlack);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int row = box.top + 1 + static_cast<int>(i);
    if (entries[i].separator) {
      frame_.HLine(px.left + 3, px.right - 3, row * ch + ch / 2, kDarkGrey);
      continue;
    }
    const bool on = static_cast<int>(i) == selected;
    if (on) frame_.Fill(Rect{px.left + 2, row * ch, px.right - 2, row * ch + ch - 1}, kHighlight);
    HotkeyText((box.left + 2) * cw, GlyphTop(row), entries[i].text, on ? kWhite : kBlack,
               on ? kHotkeyOnHighlight : kHotkey);
  }
}

void PixelPainter::Button(const Rect& area, std::string_view text, ButtonState state) {
  Rect px = metrics_.Pixels(area);
  px.top += 1;
  px.bottom -= 1;
  frame_.Fill(px, kButtonFace);
  const bool pressed = state == ButtonState::kPressed;
  const Rect inside = Inset(px, 1);
  if (pressed)
    frame_.Bevel(inside, 1, kDarkGrey, kButtonFace);
  else
    frame_.Bevel(inside, kButtonBevel, kWhite, kDarkGrey);
  const int shift = pressed ? 1 : 0;
  const int width = static_cast<int>(ShownLength(text)) * metrics_.cell_width;
  const int x = px.left + std::max(0, (px.Width() - width) / 2) + shift;
  const int y = GlyphTop(area.top) + shift;
  HotkeyText(x, y, text, kBlack, kHotkey);
  if (state == ButtonState::kNormal) {
    frame_.Outline(px, 1, kBlack);
  } else {
    frame_.Outline(px, 2, kBlack);
    frame_.DottedOutline(Rect{x - 2, y - 1, x + width + 1, y + font_.Height()}, kBlack);
  }
}

void PixelPainter::Field(const Rect& area, const FieldLook& look) {
  // The edge stands kFieldShift pixels right of the field's cells, clear of a label's
  // last glyph in the cell before, and runs to the end of the cell after them, which the
  // field's overhang gives it: as many glyphs as the field is wide fit whole, with room
  // after the last for the caret.
  constexpr int kFieldShift = 2;
  const Rect cells = metrics_.Pixels(area);
  Rect px{cells.left + kFieldShift, cells.top + 2, cells.right + metrics_.cell_width,
          cells.bottom - 2};
  frame_.Fill(px, kFieldFace);
  if (look.focused)
    frame_.Outline(px, 2, kFocusMark);
  else
    frame_.Bevel(px, 1, kDarkGrey, kLightGrey);
  const Rect saved = frame_.Clip();
  frame_.SetClip(Inset(px, 1).Intersect(saved));
  const int left = px.left + 2;  // clear of the sunken edge
  const int y = GlyphTop(area.top);
  const int length = static_cast<int>(look.text.size());
  for (int i = std::max(look.first, 0); i < length; ++i) {
    const int x = left + (i - look.first) * metrics_.cell_width;
    if (x > px.right) break;
    const bool marked = look.focused && i >= look.mark_begin && i < look.mark_end;
    if (marked)
      frame_.Fill(Rect{x, y, x + metrics_.cell_width - 1, y + font_.Height() - 1}, kHighlight);
    frame_.Glyph(font_, static_cast<std::uint8_t>(look.text[static_cast<std::size_t>(i)]), x, y,
                 marked ? kWhite : kBlack);
  }
  // The caret stands before the cursor's character; past the last character of a full
  // field it stands in the room left after it.
  if (look.focused && look.cursor >= 0) {
    const int column = area.left + look.cursor - look.first;
    const int x = left + (look.cursor - look.first) * metrics_.cell_width;
    if (column <= area.right + 1) frame_.Fill(Rect{x - 1, y, x, y + font_.Height() - 1}, kBlack);
  }
  frame_.SetClip(saved);
}

void PixelPainter::List(const Rect& area, const ListLook& look) {
  const int ch = metrics_.cell_height;
  const int text_right = look.scroll_bar ? area.right - 1 : area.right;
  const Rect text_px = metrics_.Pixels(Rect{area.left, area.top, text_right, area.bottom});
  frame_.Fill(text_px, kFieldFace);
  frame_.Outline(text_px, 1, look.focused ? kFocusMark : kDarkGrey);
  const Rect saved = frame_.Clip();
  frame_.SetClip(Inset(text_px, 1).Intersect(saved));
  const int count = static_cast<int>(look.lines.size());
  for (int r = 0; r < area.Height(); ++r) {
    const int line = look.top + r;
    if (line >= count) break;
    const int row = area.top + r;
    const bool current = line == look.current;
    if (current)
      frame_.Fill(Rect{text_px.left + 1, row * ch + 1, text_px.right - 1, row * ch + ch - 2},
                  look.focused ? kHighlight : kLightGrey);
    PlainText(text_px.left + 2, GlyphTop(row), look.lines[static_cast<std::size_t>(line)],
              current && look.focused ? kWhite : kBlack);
  }
  frame_.SetClip(saved);
  if (!look.scroll_bar) return;

  const int column = area.right;
  frame_.Checker(metrics_.Pixels(Rect{column, area.top, column, area.bottom}), kLightGrey, kWhite);
  const auto knob = [&](int row) {
    const Rect cell = metrics_.Pixels(Rect{column, row, column, row});
    frame_.Fill(cell, kButtonFace);
    frame_.Bevel(cell, 1, kWhite, kDarkGrey);
    return cell;
  };
  const auto arrow = [&](int row, bool up) {
    const Rect cell = knob(row);
    const int cx = cell.left + metrics_.cell_width / 2 - 1;
    const int cy = (cell.top + cell.bottom) / 2;
    for (int i = 0; i < 3; ++i) frame_.HLine(cx - i, cx + i, up ? cy - 1 + i : cy + 1 - i, kBlack);
  };
  if (area.Height() < 2) return;
  arrow(area.top, true);
  arrow(area.bottom, false);
  // The thumb shows the part of the list in view, wherever the current line is.
  const ScrollThumb thumb = ThumbOf(area.Height() - 2, count, area.Height(), look.top);
  if (thumb.size > 0) {
    const Rect cells = metrics_.Pixels(
        Rect{column, area.top + 1 + thumb.first, column, area.top + thumb.first + thumb.size});
    frame_.Fill(cells, kButtonFace);
    frame_.Bevel(cells, 1, kWhite, kDarkGrey);
  }
}

void PixelPainter::Text(int column, int row, std::string_view text, TextKind /*kind*/) {
  PlainText(column * metrics_.cell_width, GlyphTop(row), text, kBlack);
}

void PixelPainter::Cursor(int /*column*/, int /*row*/, bool /*visible*/) {
  // The caret is drawn with its field: a graphics screen has no hardware cursor to move.
}

}  // namespace tw::kit::graphics
