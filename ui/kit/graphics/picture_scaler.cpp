#include "ui/kit/graphics/picture_scaler.hpp"

#include <algorithm>
#include <cstring>

#include "ui/kit/graphics/pixel_painter.hpp"

namespace tw::kit::graphics {

namespace {

constexpr unsigned kShareBits = 8;

// a * share + b * (the rest), per channel and rounded; share counts out of 256.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, unsigned share) {
  const unsigned rest = (1u << kShareBits) - share;
  const std::uint32_t red_blue =
      (((a & 0xFF00FFu) * share + (b & 0xFF00FFu) * rest + 0x800080u) >> kShareBits) & 0xFF00FFu;
  const std::uint32_t green =
      (((a & 0x00FF00u) * share + (b & 0x00FF00u) * rest + 0x008000u) >> kShareBits) & 0x00FF00u;
  return red_blue | green;
}

// Rounds towards minus infinity, so that the pattern runs on evenly left of the picture.
int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

View FitScreen(int window_width, int window_height, int screen_width, int screen_height) {
  View view;
  if (window_width < screen_width || window_height < screen_height) {
    view.width = screen_width;
    view.height = screen_height;
    view.offset_x = std::max(0, (window_width - screen_width) / 2);
    view.offset_y = std::max(0, (window_height - screen_height) / 2);
    return view;
  }
  // The side that runs out first decides; the other keeps the aspect ratio.
  if (static_cast<long long>(window_width) * screen_height <=
      static_cast<long long>(window_height) * screen_width) {
    view.width = window_width;
    view.height =
        static_cast<int>(static_cast<long long>(window_width) * screen_height / screen_width);
  } else {
    view.height = window_height;
    view.width =
        static_cast<int>(static_cast<long long>(window_height) * screen_width / screen_height);
  }
  view.offset_x = (window_width - view.width) / 2;
  view.offset_y = (window_height - view.height) / 2;
  view.whole = std::max(1, std::min(view.width / screen_width, view.height / screen_height));
  return view;
}

bool ScreenPixelAt(const View& view, int screen_width, int screen_height, int window_x,
                   int window_y, int& x, int& y) {
  const int px = window_x - view.offset_x;
  const int py = window_y - view.offset_y;
  const bool inside = px >= 0 && py >= 0 && px < view.width && py < view.height;
  // The logical pixel under the middle of the window pixel.
  const auto to_screen = [](int p, int logical, int size) {
    if (p < 0 || size <= 0) return 0;
    return static_cast<int>((2LL * p + 1) * logical / (2LL * size));
  };
  x = std::clamp(to_screen(px, screen_width, view.width), 0, screen_width - 1);
  y = std::clamp(to_screen(py, screen_height, view.height), 0, screen_height - 1);
  return inside;
}

PictureScaler::PictureScaler(int screen_width, int screen_height)
    : screen_width_(screen_width), screen_height_(screen_height) {
  SetWindow(screen_width, screen_height);
}

PictureScaler::Axis PictureScaler::Build(int offset, int size, int logical, int window) {
  Axis axis;
  axis.first.assign(static_cast<std::size_t>(std::max(window, 0)), -1);
  axis.share.assign(axis.first.size(), kFull);
  for (int w = std::max(offset, 0); w < std::min(offset + size, window); ++w) {
    // Window pixel o covers [o, o + 1) * logical / size of the screen: in units of
    // 1 / size, from o * logical to (o + 1) * logical.
    const long long o = w - offset;
    const long long start = o * logical;
    const long long end = start + logical;
    const long long first = start / size;
    const long long boundary = (first + 1) * size;
    const std::size_t i = static_cast<std::size_t>(w);
    axis.first[i] = static_cast<int>(first);
    // A window pixel never covers more than two logical ones: size >= logical.
    if (end > boundary && first + 1 < logical)
      axis.share[i] =
          static_cast<std::uint16_t>(((boundary - start) * kFull * 2 + logical) / (2 * logical));
  }
  return axis;
}

void PictureScaler::SetWindow(int width, int height) {
  window_width_ = std::max(width, 0);
  window_height_ = std::max(height, 0);
  view_ = FitScreen(window_width_, window_height_, screen_width_, screen_height_);
  columns_ = Build(view_.offset_x, view_.width, screen_width_, window_width_);
  rows_ = Build(view_.offset_y, view_.height, screen_height_, window_height_);
}

Rect PictureScaler::Reach(const Rect& logical) const {
  const Rect r = logical.Intersect(Rect{0, 0, screen_width_ - 1, screen_height_ - 1});
  if (r.Empty()) return Rect{};
  // From the window pixel under the area's first edge (it may blend with the logical pixel
  // before) to the last one that covers any of the area.
  const auto from = [](int p, int offset, int size, int logical) {
    return offset + static_cast<int>(static_cast<long long>(p) * size / logical);
  };
  const auto to = [](int p, int offset, int size, int logical) {
    return offset +
           static_cast<int>((static_cast<long long>(p + 1) * size + logical - 1) / logical) - 1;
  };
  const Rect reach{from(r.left, view_.offset_x, view_.width, screen_width_),
                   from(r.top, view_.offset_y, view_.height, screen_height_),
                   to(r.right, view_.offset_x, view_.width, screen_width_),
                   to(r.bottom, view_.offset_y, view_.height, screen_height_)};
  return reach.Intersect(Rect{0, 0, window_width_ - 1, window_height_ - 1});
}

void PictureScaler::RenderRow(const PixelFrame& frame, int y, int left, int right,
                              std::uint32_t* out, std::uint32_t fill_bits) const {
  const int logical_y = rows_.first[static_cast<std::size_t>(y)];
  const int pattern_y = FloorDiv(y - view_.offset_y, view_.whole);
  const std::uint8_t* row = logical_y >= 0 ? frame.Row(logical_y) : nullptr;
  for (int x = left; x <= right; ++x, ++out) {
    const std::size_t i = static_cast<std::size_t>(x);
    const int logical_x = columns_.first[i];
    if (row == nullptr || logical_x < 0) {
      // Outside the picture: the desktop's pattern, in steps of the whole-number factor.
      const int pattern_x = FloorDiv(x - view_.offset_x, view_.whole);
      *out = kPalette[kDesktopColours[(pattern_x + pattern_y) & 1]] | fill_bits;
      continue;
    }
    const std::uint32_t here = kPalette[row[logical_x] & 0x0F];
    const unsigned share = columns_.share[i];
    *out =
        (share == kFull ? here : Mix(here, kPalette[row[logical_x + 1] & 0x0F], share)) | fill_bits;
  }
}

void PictureScaler::Render(const PixelFrame& frame, const Rect& area, std::uint32_t* out,
                           std::ptrdiff_t stride, std::uint32_t fill_bits) const {
  const Rect r = area.Intersect(Rect{0, 0, window_width_ - 1, window_height_ - 1});
  if (r.Empty()) return;
  const std::size_t width = static_cast<std::size_t>(r.Width());
  // A window row between two logical rows mixes the two rendered rows; the rows that
  // follow one logical row are copies of the first.
  std::vector<std::uint32_t> next(width);
  int copied_from = -1;  // the window row whose colours the previous row repeats
  for (int y = r.top; y <= r.bottom; ++y) {
    std::uint32_t* line = out + (y - r.top) * stride;
    const std::size_t i = static_cast<std::size_t>(y);
    const int logical_y = rows_.first[i];
    const unsigned share = rows_.share[i];
    if (logical_y >= 0 && share == kFull && copied_from >= 0 &&
        rows_.first[static_cast<std::size_t>(copied_from)] == logical_y &&
        rows_.share[static_cast<std::size_t>(copied_from)] == kFull) {
      std::memcpy(line, out + (copied_from - r.top) * stride, width * sizeof(std::uint32_t));
      continue;
    }
    RenderRow(frame, y, r.left, r.right, line, fill_bits);
    copied_from = y;
    if (logical_y < 0 || share == kFull) continue;
    // The next logical row's colours, under the same columns.
    const std::uint8_t* below = frame.Row(logical_y + 1);
    for (std::size_t k = 0; k < width; ++k) {
      const std::size_t c = static_cast<std::size_t>(r.left) + k;
      const int logical_x = columns_.first[c];
      if (logical_x < 0) {
        next[k] = line[k] & 0xFFFFFFu;
        continue;
      }
      const std::uint32_t here = kPalette[below[logical_x] & 0x0F];
      const unsigned column_share = columns_.share[c];
      next[k] = column_share == kFull
                    ? here
                    : Mix(here, kPalette[below[logical_x + 1] & 0x0F], column_share);
    }
    for (std::size_t k = 0; k < width; ++k)
      line[k] = Mix(line[k] & 0xFFFFFFu, next[k], share) | fill_bits;
    copied_from = -1;
  }
}

}  // namespace tw::kit::graphics
