// Paints the kit's primitives into a grid of code page 437 cells with colour roles: the
// look of the terminal and headless displays.
#pragma once

#include <string_view>

#include "ui/kit/cell_grid.hpp"
#include "ui/kit/painter.hpp"

namespace tw::kit {

class CellPainter final : public Painter {
 public:
  explicit CellPainter(CellGrid& grid) : grid_(grid) { ClipToScreen(); }

  void Clip(const Rect& area) override;
  void ClipToScreen() override;
  void Desktop() override;
  void Frame(const Rect& frame, Surface surface, int border_width, bool active) override;
  void TitleBar(const Rect& bar, std::string_view text, bool active) override;
  void MenuBar(const Rect& bar, const std::vector<MenuEntry>& entries, int selected) override;
  void PopUp(const Rect& box, const std::vector<MenuEntry>& entries, int selected) override;
  void Button(const Rect& area, std::string_view text, ButtonState state) override;
  void Field(const Rect& area, const FieldLook& look) override;
  void List(const Rect& area, const ListLook& look) override;
  void Text(int column, int row, std::string_view text, TextKind kind) override;
  void Cursor(int column, int row, bool visible) override;

  // The text cursor as the last frame left it.
  int cursor_column() const { return cursor_column_; }
  int cursor_row() const { return cursor_row_; }
  bool cursor_visible() const { return cursor_visible_; }

 private:
  void Put(int column, int row, std::uint8_t ch, Role role);
  void SetRole(int column, int row, Role role);
  void Fill(const Rect& area, std::uint8_t ch, Role role);
  void Box(const Rect& box, bool double_line, Role role);
  // Text with its "&" hotkey drawn in the hotkey role; returns the columns used.
  int HotkeyText(int column, int row, std::string_view text, Role role, Role hotkey, int limit);

  CellGrid& grid_;
  Rect clip_;
  Surface surface_ = Surface::kWindow;
  int cursor_column_ = 0;
  int cursor_row_ = 0;
  bool cursor_visible_ = false;
};

}  // namespace tw::kit
