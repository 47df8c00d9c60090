// Drawing a page as the head prints it: every glyph pixel of the console font becomes
// ink dots, sparse in draft, dense in letter quality, struck again for the darker effects.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/psf_font.hpp"
#include "render/page_model.hpp"

namespace tw::render {

constexpr int kDefaultDpi = 120;

// An RGB picture of one sheet.
struct Raster {
  int width = 0;
  int height = 0;
  int dpi = kDefaultDpi;
  std::vector<std::uint8_t> rgb;  // width * height * 3, rows top to bottom

  const std::uint8_t* At(int x, int y) const {
    return rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                            3;
  }
  // True where the head left ink (the margin notes are in blue and do not count).
  bool Ink(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    return p[0] < 200 && p[2] < 200;
  }
};

// The ink extent of each character in the font, and the proportional advances taken
// from it.
class FontMetrics {
 public:
  explicit FontMetrics(const PsfFont& font);
  // Advance in 1/120 inch of a single-width character in proportional spacing.
  int ProportionalAdvance(std::uint8_t ch) const { return advance_[ch]; }
  int InkLeft(std::uint8_t ch) const { return left_[ch]; }

 private:
  std::array<int, 256> advance_{};
  std::array<int, 256> left_{};
};

Raster DrawPage(const Page& page, const PsfFont& font, const FontMetrics& metrics,
                int dpi = kDefaultDpi);

}  // namespace tw::render
