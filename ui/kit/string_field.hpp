// A one-line text field. Editable fields work on their own copy of the text; display-only
// fields show the caller's buffer in place and keep no copy, so the program's own text is
// what the screen shows. On entering an editable field its whole text is marked, so that
// typing replaces it.
#pragma once

#include <string>
#include <string_view>

#include "ui/kit/window_object.hpp"

namespace tw::kit {

struct DisplayOnly {};
inline constexpr DisplayOnly kDisplayOnly{};

class TextField : public WindowObject {
 public:
  // Editable, on its own copy of text; at most max_length characters.
  TextField(int column, int row, int width, std::string_view text, int max_length);
  // Display-only over a NUL-terminated buffer the caller keeps alive; at most max_length
  // characters of it are shown.
  TextField(int column, int row, int width, const char* buffer, int max_length, DisplayOnly);

  bool TakesFocus() const override { return editable_; }
  bool UsesFocusingClick() const override { return false; }
  // The graphics display draws the field's edge a little right of its cells, so that a
  // label ending just before it stays clear and a full field's last glyph shows whole.
  int Overhang() const override { return 1; }
  void Paint(Painter& painter, const Rect& area, bool focused) override;
  EventType HandleEvent(const Event& event) override;
  void FocusChanged(bool gained) override;

  bool Editable() const { return editable_; }
  std::string Text() const;
  // Replaces the text and shows it at once. A display-only field then shows this buffer
  // (which the caller keeps alive); an editable field copies it.
  void SetText(const char* text);
  // Copies the text (a display-only field keeps the copy itself).
  void SetText(std::string_view text);

  // Editing state, for painting and for tests.
  int Cursor() const { return cursor_; }

 protected:
  // Replaces the editable text without marking or showing (for derived fields).
  void Assign(std::string_view text);

 private:
  std::string_view Shown() const;
  bool Marked() const { return mark_end_ > mark_begin_; }
  void EraseMarked();
  void Insert(char ch);
  void MoveCursor(int to);

  bool editable_;
  int max_length_;
  std::string text_;              // editable text, or the display-only field's own copy
  const char* buffer_ = nullptr;  // display-only: what is shown
  int cursor_ = 0;
  int first_ = 0;  // first character shown when the text is wider than the field
  int mark_begin_ = 0;
  int mark_end_ = 0;
};

}  // namespace tw::kit
