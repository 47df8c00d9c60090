/*
 * Keeps the logical screen as one palette index per pixel and draws on it. Every call cuts its
 * area to the clip, which SetClip keeps inside the screen, so rectangles may run off it. Lines,
 * outlines and bevels are Fill calls on one-pixel-wide rectangles and are clipped the same way.
 */
#include "ui/kit/graphics/pixel_frame.hpp"

#include <algorithm>
#include <cstring>

#include "platform/psf_font.hpp"

namespace tw::kit::graphics {

// Pixels store indices into this table, so its order must follow the Colour enum.
const std::array<std::uint32_t, kColours> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

// Each colour's darker neighbour in the palette.
constexpr std::array<std::uint8_t, kColours> kDarker = {
    kBlack, kBlack, kBlack, kBlue, kBlack, kBlack,   kBlack, kDarkGrey,
    kBlack, kBlue,  kGreen, kCyan, kRed,   kMagenta, kBrown, kLightGrey,
};

}  // namespace

PixelFrame::PixelFrame(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kBlack),
      clip_(Screen()) {}

void PixelFrame::SetClip(const Rect& pixels) {
  clip_ = pixels.Intersect(Screen());
}

void PixelFrame::Fill(const Rect& area, std::uint8_t colour) {
  const Rect r = area.Intersect(clip_);
  if (r.Empty()) return;
  for (int y = r.top; y <= r.bottom; ++y)
    std::memset(MutableRow(y) + r.left, colour, static_cast<std::size_t>(r.Width()));
}

void PixelFrame::Checker(const Rect& area, std::uint8_t even, std::uint8_t odd) {
  const Rect r = area.Intersect(clip_);
  if (r.Empty()) return;
  // Two rows of the pattern side by side; each screen row copies from the right phase.
  std::vector<std::uint8_t> pattern(static_cast<std::size_t>(r.Width()) + 1);
  // One entry longer than the area, so starting at offset 1 still leaves Width() entries.
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = (i & 1) ? odd : even;
  // The offset ties the pattern to screen coordinates: pixel (x, y) gets even when x + y is even,
  // e.g. (3, 5).
  for (int y = r.top; y <= r.bottom; ++y)
    std::memcpy(MutableRow(y) + r.left, pattern.data() + ((r.left + y) & 1),
                static_cast<std::size_t>(r.Width()));
}

void PixelFrame::Darken(const Rect& area) {
  const Rect r = area.Intersect(clip_);
  if (r.Empty()) return;
  for (int y = r.top; y <= r.bottom; ++y) {
    std::uint8_t* row = MutableRow(y);
    // The mask keeps the lookup inside the sixteen-entry table, whatever the byte holds.
    for (int x = r.left; x <= r.right; ++x) row[x] = kDarker[row[x] & 0x0F];
  }
}

void PixelFrame::Outline(const Rect& a, int thickness, std::uint8_t colour) {
  for (int i = 0; i < thickness; ++i) {
    HLine(a.left + i, a.right - i, a.top + i, colour);
    HLine(a.left + i, a.right - i, a.bottom - i, colour);
    VLine(a.left + i, a.top + i, a.bottom - i, colour);
    VLine(a.right - i, a.top + i, a.bottom - i, colour);
  }
}

void PixelFrame::Bevel(const Rect& a, int thickness, std::uint8_t light, std::uint8_t dark) {
  for (int i = 0; i < thickness; ++i) {
    // Dark edges first, then light ones stopping one pixel short, so the top-right and bottom-left
    // corners stay dark.
    HLine(a.left + i, a.right - i, a.bottom - i, dark);
    VLine(a.right - i, a.top + i, a.bottom - i, dark);
    HLine(a.left + i, a.right - i - 1, a.top + i, light);
    VLine(a.left + i, a.top + i, a.bottom - i - 1, light);
  }
}

void PixelFrame::DottedOutline(const Rect& a, std::uint8_t colour) {
  const Rect r = a.Intersect(clip_);
  // Dots fall where x + y is even, matching Checker; the edges are walked unclipped, so each dot
  // is clipped here.
  const auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0 && r.Contains(x, y)) MutableRow(y)[x] = colour;
  };
  for (int x = a.left; x <= a.right; ++x) {
    dot(x, a.top);
    dot(x, a.bottom);
  }
  for (int y = a.top; y <= a.bottom; ++y) {
    dot(a.left, y);
    dot(a.right, y);
  }
}

void PixelFrame::Glyph(const PsfFont& font, std::uint8_t cp437, int x, int y, std::uint8_t colour) {
  const Rect r = Rect{x, y, x + font.Width() - 1, y + font.Height() - 1}.Intersect(clip_);
  if (r.Empty()) return;
  for (int gy = r.top - y; gy <= r.bottom - y; ++gy) {
    const std::uint8_t* bits = font.Row(cp437, gy);
    std::uint8_t* row = MutableRow(y + gy);
    for (int gx = r.left - x; gx <= r.right - x; ++gx) {
      // Eight pixels to a byte, leftmost in the high bit: gx >> 3 picks the byte, 0x80 >> (gx & 7)
      // the bit.
      const std::uint8_t byte = bits[gx >> 3];
      if (byte == 0) {  // most of a glyph is blank: skip to the next byte
        // With the loop's ++gx this moves to the next byte, e.g. gx 3 becomes 7, then 8.
        gx |= 7;
        continue;
      }
      if (byte & (0x80 >> (gx & 7))) row[x + gx] = colour;
    }
  }
}

}  // namespace tw::kit::graphics
