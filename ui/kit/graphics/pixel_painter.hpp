// Paints the kit's primitives in pixels, in the manner of an EGA/VGA graphics screen:
// borders as thick as the kit's border width, raised buttons that sink while pressed,
// sunken fields, menus with a shadow, a list with a scroll bar. Positions arrive in cells;
// a cell is as wide as a glyph and eight pixels taller, room for borders and bevels.
#pragma once

#include <string_view>

#include "platform/psf_font.hpp"
#include "ui/kit/graphics/pixel_frame.hpp"
#include "ui/kit/painter.hpp"

namespace tw::kit::graphics {

// The logical screen in cells: 80 columns as on the PC, rows enough for every window.
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 20;
// Pixels above and below the glyph in each cell.
inline constexpr int kCellPadding = 4;
// The desktop's checkerboard: even pixels (x + y) in the first colour, odd in the second.
inline constexpr Colour kDesktopColours[2] = {kCyan, kBlue};

struct CellMetrics {
  int cell_width = 8;
  int cell_height = 24;

  static CellMetrics For(const PsfFont& font) {
    return CellMetrics{font.Width(), font.Height() + 2 * kCellPadding};
  }
  int ScreenWidth() const { return kScreenColumns * cell_width; }
  int ScreenHeight() const { return kScreenRows * cell_height; }
  // The pixels of a rectangle of cells.
  Rect Pixels(const Rect& cells) const {
    return Rect{cells.left * cell_width, cells.top * cell_height,
                (cells.right + 1) * cell_width - 1, (cells.bottom + 1) * cell_height - 1};
  }
};

class PixelPainter final : public Painter {
 public:
  PixelPainter(PixelFrame& frame, const PsfFont& font);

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

  const CellMetrics& metrics() const { return metrics_; }
  // The pixels a window frame of these cells covers with this border width, with its
  // title in the top row or without one.
  Rect FramePixels(const Rect& frame, int border_width, bool titled) const;

 private:
  int GlyphTop(int row) const { return row * metrics_.cell_height + kCellPadding; }
  // Text with its "&" hotkey in the hotkey colour and underlined; returns its width in pixels.
  int HotkeyText(int x, int y, std::string_view text, std::uint8_t colour, std::uint8_t hotkey);
  void PlainText(int x, int y, std::string_view text, std::uint8_t colour);
  // Paints the current frame, its top row taken by a title or not.
  void PaintFrame(bool titled);
  // A bar's row of pixels, from the current frame's border on the left to that on the right.
  Rect InsideBorder(const Rect& bar_pixels) const;

  PixelFrame& frame_;
  const PsfFont& font_;
  CellMetrics metrics_;
  Surface surface_ = Surface::kWindow;
  Rect frame_cells_;
  Rect frame_pixels_;
  int frame_border_ = 0;
  bool frame_titled_ = false;
};

}  // namespace tw::kit::graphics
