#include "ui/kit/terminal/frame_writer.hpp"

#include <curses.h>

#include <cstring>
#include <vector>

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

std::string FrameWriter::StyleChange(const CellLook* from, const CellLook& look) {
  std::string out;
  if (from != nullptr && *from == look) return out;
  // Attributes only go off all at once, and with them the colours; a colour going back to
  // the terminal's own has no string of its own either.
  CellLook now = from != nullptr ? *from : CellLook{};
  const bool reset = from == nullptr || (now.bold && !look.bold) || (now.dim && !look.dim) ||
                     (now.reverse && !look.reverse) || (now.underline && !look.underline) ||
                     (now.fg >= 0 && look.fg < 0) || (now.bg >= 0 && look.bg < 0);
  if (reset) {
    Append(out, caps_.sgr0);
    now = CellLook{};
  }
  if (look.bold && !now.bold) Append(out, caps_.bold);
  if (look.dim && !now.dim) Append(out, caps_.dim);
  if (look.reverse && !now.reverse) Append(out, caps_.rev);
  if (look.underline && !now.underline) Append(out, caps_.smul);
  if (look.fg >= 0 && look.fg != now.fg) out += Colour(true, look.fg);
  if (look.bg >= 0 && look.bg != now.bg) out += Colour(false, look.bg);
  return out;
}

void FrameWriter::Style(std::string& out, const CellLook& look) {
  if (style_known_ && look == style_) return;
  out += StyleChange(style_known_ ? &style_ : nullptr, look);
  style_ = look;
  style_known_ = true;
}

int FrameWriter::LaterTail(const CellGrid& frame, int column, int row, bool whole) {
  if (!style_known_) return column;
  const CellLook& look = LookOf(frame.At(column, row).role);
  if (look == style_) return column;
  const int columns = frame.Columns();
  const auto changed = [&](int c, int r) { return whole || !(frame.At(c, r) == shown_.At(c, r)); };
  // Only the last cells of a row of changes, all of one look.
  int end = column;
  while (end < columns && changed(end, row) && LookOf(frame.At(end, row).role) == look) ++end;
  if (end < columns && changed(end, row)) return column;
  // What is sent after them, in the look it needs.
  const CellLook* next = nullptr;
  for (int r = row, c = end; r < frame.Rows() && next == nullptr; ++r, c = 0)
    for (; c < columns && next == nullptr; ++c)
      if (changed(c, r)) next = &LookOf(frame.At(c, r).role);
  if (next == nullptr) return column;
  // Now: into their look and back out. Later: a move to them, in a pass of their look.
  const std::size_t now = StyleChange(&style_, look).size() + StyleChange(&look, *next).size();
  std::size_t later = StyleChange(&style_, *next).size();
  if (caps_.cup != nullptr) later += std::strlen(tiparm(caps_.cup, row, column));
  return now > later ? end : column;
}

const std::string& FrameWriter::Colour(bool foreground, short colour) {
  std::string& text = colours_[foreground ? 1 : 0][static_cast<std::uint8_t>(colour)];
  const char* format = foreground ? caps_.setaf : caps_.setab;
  if (text.empty() && format != nullptr) Append(text, tiparm(format, colour));
  return text;
}

int FrameWriter::EraseRun(std::string& out, const CellGrid& frame, int column, int row,
                          bool whole) {
  if (!caps_.erases_in_colour || (caps_.ech == nullptr && caps_.el == nullptr)) return 0;
  const kit::Cell first = frame.At(column, row);
  const CellLook& look = LookOf(first.role);
  // An erased cell takes the colours and none of the attributes: only a plain blank of
  // colours alone is the same cell.
  if (first.ch != ' ' || look.reverse || look.underline || look.bold || look.dim) return 0;
  const int columns = frame.Columns();
  const auto same_blank = [&](int c) {
    const kit::Cell cell = frame.At(c, row);
    return cell.ch == ' ' && LookOf(cell.role) == look;
  };
  const auto changed = [&](int c) { return whole || !(frame.At(c, row) == shown_.At(c, row)); };
  int end = column;  // one past the blank run
  while (end < columns && same_blank(end)) ++end;
  // The last line's last cell may not be written where it scrolls; erasing is no write.
  const bool to_line_end = end == columns;
  int last_changed = end - 1;  // the run needs to reach only its last changed cell
  while (last_changed > column && !changed(last_changed)) --last_changed;
  const int count = last_changed - column + 1;
  int next = end;  // the next changed cell of the row, which needs the cursor moved there
  while (next < columns && !changed(next)) ++next;

  std::string erase;
  if (to_line_end && caps_.el != nullptr)
    Append(erase, caps_.el);
  else if (caps_.ech != nullptr)
    Append(erase, tiparm(caps_.ech, count));
  else
    return 0;
  // Worth it when the blanks cost more than the erase and the move it leaves to do.
  const std::size_t move_after = next < columns ? 8 : 0;
  if (erase.size() + move_after >= static_cast<std::size_t>(count)) return 0;

  if (!(cursor_known_ && cursor_row_ == row && cursor_column_ == column))
    MoveTo(out, frame, column, row);
  if (!(style_known_ && look == style_)) Style(out, look);
  out += erase;
  // The cursor stays where the erase began.
  return to_line_end && caps_.el != nullptr ? columns - column : count;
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
  // A few cells of another look at the end of a row of changes (a menu's shadow, the
  // first letter of a field beside a label) cost two changes of look each; they are sent
  // afterwards, in one pass for each look, where a move costs less.
  struct Tail {
    int row, begin, end;
  };
  std::vector<Tail> later;
  for (int row = 0; row < frame.Rows(); ++row) {
    for (int column = 0; column < frame.Columns(); ++column) {
      if (!whole && frame.At(column, row) == shown_.At(column, row)) continue;
      if (const int erased = EraseRun(out, frame, column, row, whole); erased > 0) {
        column += erased - 1;
        continue;
      }
      if (const int end = LaterTail(frame, column, row, whole); end > column) {
        later.push_back(Tail{row, column, end});
        column = end - 1;
        continue;
      }
      Cell(out, frame, column, row);
    }
  }
  std::vector<bool> sent(later.size(), false);
  for (std::size_t i = 0; i < later.size(); ++i) {
    if (sent[i]) continue;
    const CellLook& look = LookOf(frame.At(later[i].begin, later[i].row).role);
    for (std::size_t j = i; j < later.size(); ++j) {
      const Tail& tail = later[j];
      if (sent[j] || !(LookOf(frame.At(tail.begin, tail.row).role) == look)) continue;
      for (int column = tail.begin; column < tail.end; ++column) Cell(out, frame, column, tail.row);
      sent[j] = true;
    }
  }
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
