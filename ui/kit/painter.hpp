// The few semantic things a window draws. Positions are character cells on the screen; the
// cell painter maps them to characters and colour roles, the graphics display to pixels.
// Texts are code page 437; in buttons and menu entries "&" marks the next letter as the
// hotkey and is not drawn.
#pragma once

#include <string_view>
#include <vector>

namespace tw::kit {

// Inclusive on all four sides, as window frames are.
struct Rect {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool Empty() const { return right < left || bottom < top; }
  bool Contains(int column, int row) const {
    return column >= left && column <= right && row >= top && row <= bottom;
  }
  Rect Intersect(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

inline Rect Rect::Intersect(const Rect& o) const {
  Rect r{left > o.left ? left : o.left, top > o.top ? top : o.top,
         right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom};
  return r;
}

enum class Surface : unsigned char { kWindow, kDialog };
enum class ButtonState : unsigned char { kNormal, kFocused, kPressed };
enum class TextKind : unsigned char { kPrompt, kBody };

struct MenuEntry {
  std::string_view text;  // with "&"; empty for a separator
  bool separator = false;
  int column = 0;  // menu bar entries only: where the text starts
};

struct FieldLook {
  std::string_view text;
  int first = 0;       // first character shown (the field scrolls with the cursor)
  int cursor = -1;     // character index of the cursor, -1 for none
  int mark_begin = 0;  // marked characters [mark_begin, mark_end)
  int mark_end = 0;
  bool focused = false;
};

struct ListLook {
  std::vector<std::string_view> lines;
  int top = 0;       // first line shown
  int current = -1;  // -1 when the list is empty
  bool focused = false;
  bool scroll_bar = false;
};

class Painter {
 public:
  virtual ~Painter() = default;

  // Everything drawn next is cut to this rectangle; the screen always cuts as well.
  virtual void Clip(const Rect& area) = 0;
  virtual void ClipToScreen() = 0;

  // The shaded background behind all windows, over the whole screen.
  virtual void Desktop() = 0;
  // A window's background; with a border width above 0 also its border (the graphics
  // display draws it that many pixels thick). Sets the surface later primitives sit on.
  virtual void Frame(const Rect& frame, Surface surface, int border_width, bool active) = 0;
  virtual void TitleBar(const Rect& bar, std::string_view text, bool active) = 0;
  virtual void MenuBar(const Rect& bar, const std::vector<MenuEntry>& entries, int selected) = 0;
  // A pop-up menu in its box, items one per row inside it, with a shadow outside it.
  virtual void PopUp(const Rect& box, const std::vector<MenuEntry>& entries, int selected) = 0;
  virtual void Button(const Rect& area, std::string_view text, ButtonState state) = 0;
  virtual void Field(const Rect& area, const FieldLook& look) = 0;
  virtual void List(const Rect& area, const ListLook& look) = 0;
  // Plain text from (column,row) to the right, on the current surface.
  virtual void Text(int column, int row, std::string_view text, TextKind kind) = 0;
  // Where the text cursor stands after this frame (hidden unless a field has the focus).
  virtual void Cursor(int column, int row, bool visible) = 0;
};

}  // namespace tw::kit
