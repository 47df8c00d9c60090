// How the logical screen fills a desktop window of any size: as large as the window allows
// at the screen's own aspect ratio, centred, the rest of the window showing the desktop's
// pattern. Each window pixel takes the logical pixels under it by the share of its area
// they cover, which is what scaling up by a large whole number and then smoothly down
// would give: at whole-number sizes every logical pixel is a sharp block, and at any other
// size a glyph's edge has at most one blended pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/kit/graphics/pixel_frame.hpp"

namespace tw::kit::graphics {

// Where the logical screen lies in the window, in window pixels.
struct View {
  int offset_x = 0;
  int offset_y = 0;
  int width = 0;  // the picture's size in window pixels
  int height = 0;
  int whole = 1;  // the largest whole-number factor that fits: the desktop pattern's step
  // Window pixels per window coordinate (above 1 on a HiDPI screen).
  float pixels_per_point = 1.0f;

  bool operator==(const View&) const = default;
};

// The picture in a window of these pixels. A window smaller than the screen shows it
// unscaled from its top left corner, cut at the window's edges.
View FitScreen(int window_width, int window_height, int screen_width, int screen_height);

// The logical pixel that a window pixel shows, clamped to the screen; false when the
// window pixel lies outside the picture.
bool ScreenPixelAt(const View& view, int screen_width, int screen_height, int window_x,
                   int window_y, int& x, int& y);

class PictureScaler {
 public:
  PictureScaler(int screen_width, int screen_height);

  // Fits the picture into a window of this many pixels.
  void SetWindow(int width, int height);
  const View& view() const { return view_; }
  int window_width() const { return window_width_; }
  int window_height() const { return window_height_; }

  // The window pixels whose colour depends on these logical pixels.
  Rect Reach(const Rect& logical) const;

  // Colours an area of the window as 0xRRGGBB words ORed with `fill_bits` (an alpha
  // channel the surface may want); window row y goes to out + (y - area.top) * stride.
  void Render(const PixelFrame& frame, const Rect& area, std::uint32_t* out, std::ptrdiff_t stride,
              std::uint32_t fill_bits = 0) const;

 private:
  // For each window pixel along one axis: the first logical pixel under it and the share
  // of the window pixel it covers, out of kFull; the rest is the next logical pixel's.
  struct Axis {
    std::vector<int> first;
    std::vector<std::uint16_t> share;
  };
  static constexpr int kFull = 256;

  static Axis Build(int offset, int size, int logical, int window);
  void RenderRow(const PixelFrame& frame, int y, int left, int right, std::uint32_t* out,
                 std::uint32_t fill_bits) const;

  int screen_width_;
  int screen_height_;
  int window_width_ = 0;
  int window_height_ = 0;
  View view_;
  Axis columns_;
  Axis rows_;
};

}  // namespace tw::kit::graphics
