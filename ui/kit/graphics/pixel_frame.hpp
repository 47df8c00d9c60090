// The logical screen of the graphics display: one byte per pixel, an index into the
// sixteen colours of the EGA/VGA palette. Drawing is cut to a clip rectangle in pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/kit/painter.hpp"

namespace tw {
class PsfFont;
}  // namespace tw

namespace tw::kit::graphics {

// The sixteen colours by their PC names.
enum Colour : std::uint8_t {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};
inline constexpr int kColours = 16;
// 0xRRGGBB of each colour.
extern const std::array<std::uint32_t, kColours> kPalette;

class PixelFrame {
 public:
  PixelFrame(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::uint8_t* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  std::uint8_t At(int x, int y) const { return Row(y)[x]; }

  void SetClip(const Rect& pixels);
  void ClipToScreen() { clip_ = Screen(); }
  const Rect& Clip() const { return clip_; }
  Rect Screen() const { return Rect{0, 0, width_ - 1, height_ - 1}; }

  void Fill(const Rect& area, std::uint8_t colour);
  // A 50% checkerboard of two colours, fixed to the screen so neighbouring fills match.
  void Checker(const Rect& area, std::uint8_t even, std::uint8_t odd);
  // Every pixel one step darker: what a shadow does to whatever lies below it.
  void Darken(const Rect& area);
  void HLine(int x0, int x1, int y, std::uint8_t colour) { Fill(Rect{x0, y, x1, y}, colour); }
  void VLine(int x, int y0, int y1, std::uint8_t colour) { Fill(Rect{x, y0, x, y1}, colour); }
  // The outline of a rectangle, thickness pixels wide, inward.
  void Outline(const Rect& area, int thickness, std::uint8_t colour);
  // Light top and left edges, dark bottom and right ones: raised, or sunken when swapped.
  void Bevel(const Rect& area, int thickness, std::uint8_t light, std::uint8_t dark);
  // Every other pixel of the outline: the dotted focus mark.
  void DottedOutline(const Rect& area, std::uint8_t colour);
  // The glyph's set pixels in the colour; its cleared pixels are left alone.
  void Glyph(const PsfFont& font, std::uint8_t cp437, int x, int y, std::uint8_t colour);

 private:
  std::uint8_t* MutableRow(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  Rect clip_;
};

}  // namespace tw::kit::graphics
