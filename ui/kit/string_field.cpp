/*
 * Edits and paints one-line fields. An editable field changes text_ around cursor_, an optional
 * marked range [mark_begin_, mark_end_) and a scroll offset first_. A display-only field reads
 * buffer_ only when painting. MoveCursor clamps the cursor and keeps it in view, and every edit
 * that moves the cursor goes through it. Gaining focus marks the whole text, so the first typed
 * character erases it through Insert.
 */
#include "ui/kit/string_field.hpp"

#include <algorithm>
#include <cstdint>

#include "ui/kit/window.hpp"

namespace tw::kit {

TextField::TextField(int column, int row, int width, std::string_view text, int max_length)
    : WindowObject(column, row, width, 1), editable_(true), max_length_(max_length) {
  Assign(text);
}

TextField::TextField(int column, int row, int width, const char* buffer, int max_length,
                     DisplayOnly)
    : WindowObject(column, row, width, 1),
      editable_(false),
      max_length_(max_length),
      buffer_(buffer) {}

// A display-only field counts characters up to the NUL or to max_length, whichever comes first; a
// limit of 0 or below means none. With "abcdef" and a limit of 4, it shows "abcd".
std::string_view TextField::Shown() const {
  if (editable_) return text_;
  if (buffer_ == nullptr) return {};
  std::size_t length = 0;
  const std::size_t limit = max_length_ > 0 ? static_cast<std::size_t>(max_length_) : SIZE_MAX;
  while (length < limit && buffer_[length] != '\0') ++length;
  return std::string_view(buffer_, length);
}

std::string TextField::Text() const {
  return std::string(Shown());
}

// Truncates to max_length, clears any mark, and puts the cursor at the end.
void TextField::Assign(std::string_view text) {
  if (max_length_ > 0 && text.size() > static_cast<std::size_t>(max_length_))
    text = text.substr(0, static_cast<std::size_t>(max_length_));
  text_.assign(text);
  mark_begin_ = mark_end_ = 0;
  cursor_ = static_cast<int>(text_.size());
  first_ = 0;
  MoveCursor(cursor_);
}

void TextField::SetText(const char* text) {
  if (editable_) {
    Assign(text ? std::string_view(text) : std::string_view());
  } else {
    buffer_ = text;
  }
  Redisplay();
}

// A display-only field points buffer_ at its own copy. A later SetText(const char*) points it back
// at a caller's buffer.
void TextField::SetText(std::string_view text) {
  if (editable_) {
    Assign(text);
  } else {
    text_.assign(text);
    buffer_ = text_.c_str();
  }
  Redisplay();
}

// With width 10, a text of 15 characters and cursor 12 from first 0, first becomes 3, so the
// cursor sits in the field's last cell.
void TextField::MoveCursor(int to) {
  cursor_ = std::clamp(to, 0, static_cast<int>(text_.size()));
  // A text that fits is shown whole, even a full field with the cursor past its end.
  if (static_cast<int>(text_.size()) <= width_) {
    first_ = 0;
    return;
  }
  if (cursor_ < first_) first_ = cursor_;
  if (width_ > 0 && cursor_ >= first_ + width_) first_ = cursor_ - width_ + 1;
}

void TextField::EraseMarked() {
  text_.erase(static_cast<std::size_t>(mark_begin_),
              static_cast<std::size_t>(mark_end_ - mark_begin_));
  MoveCursor(mark_begin_);
  mark_begin_ = mark_end_ = 0;
}

// The mark is erased before the length check, so typing over a full but marked field still
// succeeds. Without a mark, a character at the limit is dropped.
void TextField::Insert(char ch) {
  if (Marked()) EraseMarked();
  if (max_length_ > 0 && static_cast<int>(text_.size()) >= max_length_) return;
  text_.insert(text_.begin() + cursor_, ch);
  MoveCursor(cursor_ + 1);
}

void TextField::FocusChanged(bool gained) {
  if (!editable_) return;
  if (gained) {
    mark_begin_ = 0;
    mark_end_ = static_cast<int>(text_.size());
    first_ = 0;
    MoveCursor(mark_end_);
  } else {
    mark_begin_ = mark_end_ = 0;
    first_ = 0;
  }
}

// A press puts the cursor under the clicked cell, offset by first_ and clamped by MoveCursor. Alt
// and Ctrl keys, control characters and 0x7F return kNoEvent and are left for others.
EventType TextField::HandleEvent(const Event& event) {
  if (!editable_) return kNoEvent;
  if (event.type == kMouseEvent) {
    if (event.action != MouseAction::kPress) return event.type;
    mark_begin_ = mark_end_ = 0;
    if (window()) MoveCursor(first_ + event.column - window()->AreaOf(*this).left);
    Redisplay();
    return event.type;
  }
  if (event.type != kKeyEvent || (event.modifiers & (kAlt | kCtrl))) return kNoEvent;
  switch (event.key) {
    case Key::kChar:
      if (event.ch < 0x20 || event.ch == 0x7F) return kNoEvent;
      Insert(static_cast<char>(event.ch));
      break;
    case Key::kBackspace:
      if (Marked()) {
        EraseMarked();
      } else if (cursor_ > 0) {
        text_.erase(static_cast<std::size_t>(cursor_ - 1), 1);
        MoveCursor(cursor_ - 1);
      }
      break;
    case Key::kDelete:
      if (Marked())
        EraseMarked();
      else if (cursor_ < static_cast<int>(text_.size()))
        text_.erase(static_cast<std::size_t>(cursor_), 1);
      break;
    case Key::kLeft:
    case Key::kRight:
    case Key::kHome:
    case Key::kEnd: {
      const int end = static_cast<int>(text_.size());
      int to = cursor_;
      // With a mark, Left and Right collapse it to its start or end rather than moving past it.
      if (event.key == Key::kLeft) to = Marked() ? mark_begin_ : cursor_ - 1;
      if (event.key == Key::kRight) to = Marked() ? mark_end_ : cursor_ + 1;
      if (event.key == Key::kHome) to = 0;
      if (event.key == Key::kEnd) to = end;
      mark_begin_ = mark_end_ = 0;
      MoveCursor(to);
      break;
    }
    default:
      return kNoEvent;
  }
  Redisplay();
  return event.type;
}

// The cursor is drawn only for a focused editable field. A display-only field always shows from
// its first character.
void TextField::Paint(Painter& painter, const Rect& area, bool focused) {
  FieldLook look;
  look.text = Shown();
  look.focused = focused && editable_;
  look.first = editable_ ? first_ : 0;
  look.cursor = look.focused ? cursor_ : -1;
  look.mark_begin = mark_begin_;
  look.mark_end = mark_end_;
  painter.Field(area, look);
}

}  // namespace tw::kit
