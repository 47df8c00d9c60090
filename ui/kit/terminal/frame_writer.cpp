#include "ui/kit/terminal/frame_writer.hpp"

#include <curses.h>

#include "platform/cp437.hpp"

namespace tw::kit {
namespace {

// A capability's bytes without its padding ("$<5>", "$<2*/>"): a delay for terminals of
// old that tputs would turn into waiting or filler, which no terminal today needs.
void Append(std::string& out, const char* text) {
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = p + 2;
      while ((*end >= '0' && *end <= '9') || *end == '.' || *end == '*' || *end == '/') ++end;
      if (*end == '>') {
        p = end;
        continue;
      }
    }
    out += *p;
  }
}

// A cursor move costs a few bytes; reprinting up to this many unchanged cells of the
// current look costs no more.
constexpr int kReprintLimit = 4;

}  // namespace

FrameWriter::FrameWriter(const TerminalCapabilities& capabilities, const RoleLooks& looks)
    : caps_(capabilities), looks_(looks) {
  for (int ch = 0; ch < 256; ++ch) {
    std::string utf8;
    AppendUtf8(utf8, ch == 0 ? U' ' : Cp437ToUnicode(static_cast<std::uint8_t>(ch)));
    Utf8Glyph& glyph = glyphs_[static_cast<std::size_t>(ch)];
    glyph.size = static_cast<std::uint8_t>(utf8.copy(glyph.bytes, sizeof glyph.bytes));
  }
}

void FrameWriter::MoveTo(std::string& out, const CellGrid& frame, int column, int row) {
  if (cursor_known_ && cursor_row_ == row && cursor_column_ == column) return;
  if (cursor_known_ && cursor_row_ == row && column > cursor_column_ &&
      column - cursor_column_ <= kReprintLimit) {
    // Unchanged cells in the look already set are cheaper to send again than a move.
    bool same = true;
    for (int c = cursor_column_; c < column && same; ++c)
      same = frame.At(c, row) == shown_.At(c, row) && LookOf(frame.At(c, row).role) == style_;
    if (same) {
      for (int c = cursor_column_; c < column; ++c) {
        const Utf8Glyph& glyph = glyphs_[frame.At(c, row).ch];
        out.append(glyph.bytes, glyph.size);
      }
      cursor_column_ = column;
      return;
    }
  }
  if (caps_.cup != nullptr) Append(out, tiparm(caps_.cup, row, column));
  cursor_known_ = true;
  cursor_row_ = row;
  cursor_column_ = column;
}

void FrameWriter::Style(std::string& out, const CellLook& look) {
  if (style_known_ && look == style_) return;
  // Attributes only go off all at once, and with them the colours; a colour going back to
  // the terminal's own has no string of its own either.
  const bool reset = !style_known_ || (style_.bold && !look.bold) || (style_.dim && !look.dim) ||
                     (style_.reverse && !look.reverse) || (style_.underline && !look.underline) ||
                     (style_.fg >= 0 && look.fg < 0) || (style_.bg >= 0 && look.bg < 0);
  if (reset) {
    Append(out, caps_.sgr0);
    style_ = CellLook{};
  }
  if (look.bold && !style_.bold) Append(out, caps_.bold);
  if (look.dim && !style_.dim) Append(out, caps_.dim);
  if (look.reverse && !style_.reverse) Append(out, caps_.rev);
  if (look.underline && !style_.underline) Append(out, caps_.smul);
  if (look.fg >= 0 && look.fg != style_.fg) out += Colour(true, look.fg);
  if (look.bg >= 0 && look.bg != style_.bg) out += Colour(false, look.bg);
  style_ = look;
  style_known_ = true;
}

const std::string& FrameWriter::Colour(bool foreground, short colour) {
  std::string& text = colours_[foreground ? 1 : 0][static_cast<std::uint8_t>(colour)];
  const char* format = foreground ? caps_.setaf : caps_.setab;
  if (text.empty() && format != nullptr) Append(text, tiparm(format, colour));
  return text;
}

void FrameWriter::Cell(std::string& out, const CellGrid& frame, int column, int row) {
  const kit::Cell cell = frame.At(column, row);
  const bool last_column = column == frame.Columns() - 1;
  const bool last_cell = last_column && row == frame.Rows() - 1;
  if (last_cell && caps_.last_cell_scrolls && caps_.rmam == nullptr) return;  // cannot be drawn
  // Most cells follow the one before in its look: only the others go out of line.
  if (!(cursor_known_ && cursor_row_ == row && cursor_column_ == column))
    MoveTo(out, frame, column, row);
  const CellLook& look = LookOf(cell.role);
  if (!(style_known_ && look == style_)) Style(out, look);
  const bool unwrap = last_cell && caps_.last_cell_scrolls;
  if (unwrap) Append(out, caps_.rmam);
  const Utf8Glyph& glyph = glyphs_[cell.ch];
  out.append(glyph.bytes, glyph.size);
  if (unwrap) Append(out, caps_.smam);
  // After the last column the terminal either waits to wrap or has wrapped: unknown.
  if (last_column)
    cursor_known_ = false;
  else
    ++cursor_column_;
}

std::string FrameWriter::Frame(const CellGrid& frame, int cursor_column, int cursor_row,
                               bool cursor_visible) {
  std::string out;
  out.reserve(whole_ ? 8192 : 256);
  const bool whole = whole_ || frame.Columns() != shown_.Columns() || frame.Rows() != shown_.Rows();
  if (whole) {
    // Cleared in the terminal's own colours; every cell is then sent.
    Append(out, caps_.sgr0);
    Append(out, caps_.clear);
    style_ = CellLook{};
    style_known_ = true;
    cursor_known_ = true;  // clear leaves it at the top left
    cursor_row_ = cursor_column_ = 0;
    cursor_shown_ = -1;
  }
  for (int row = 0; row < frame.Rows(); ++row)
    for (int column = 0; column < frame.Columns(); ++column)
      if (whole || !(frame.At(column, row) == shown_.At(column, row)))
        Cell(out, frame, column, row);
  shown_ = frame;
  whole_ = false;

  const bool show = cursor_visible && cursor_column >= 0 && cursor_row >= 0 &&
                    cursor_column < frame.Columns() && cursor_row < frame.Rows();
  if (show) {
    MoveTo(out, frame, cursor_column, cursor_row);
    if (cursor_shown_ != 1) Append(out, caps_.cnorm);
  } else if (cursor_shown_ != 0) {
    Append(out, caps_.civis);
  }
  cursor_shown_ = show ? 1 : 0;
  return out;
}

}  // namespace tw::kit
