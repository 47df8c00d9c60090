/*
 * Renders a Page into an RGB Raster the way a dot-matrix head would. BoxOf places each glyph's
 * font matrix on the sheet, StrikeGlyph turns each set font pixel into round dots on an InkCanvas,
 * and DrawPage converts the ink to gray and stamps the notes in blue at the foot. FontMetrics,
 * built from the same font, supplies the ink offsets and proportional advances that BoxOf uses.
 * Emphasis, the bold face and double strike are extra, slightly offset strikes that darken where
 * they overlap.
 */
#include "render/page_raster.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace tw::render {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kRibbon = 0.65f;         // how much of the paper one strike of a pin covers
constexpr double kEmphasisShiftX = 0.5;  // emphasized strikes again 1/240 inch to the right
constexpr double kStrikeShiftY = 2.0;    // double strike again 1/180 inch lower
constexpr double kItalicSlant = 2.5;     // columns the top of a slanted glyph leans over
constexpr int kFixedPitch10 = 12;
// The smallest draft dot still reads as ink at the lowest resolutions.
constexpr double kMinDraftDot = 0.45;

class InkCanvas {
 public:
  InkCanvas(int width, int height)
      : width_(width),
        height_(height),
        ink_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

  // One pin strike: a round dot of radius r pixels centred at (cx, cy).
  void Dot(double cx, double cy, double r) {
    // r = 0.45 gives pi * 0.2025 ≈ 0.64 on the pixel holding the centre; the min caps coverage at
    // 1 for radii near 0.56.
    if (r < 0.6) {  // smaller than a pixel: its area darkens the pixel under it
      Add(static_cast<int>(std::floor(cx)), static_cast<int>(std::floor(cy)),
          static_cast<float>(std::min(1.0, kPi * r * r)));
      return;
    }
    // Each pixel in the dot's bounding square is sampled on a 3x3 grid, and the share of the nine
    // points inside the circle is its coverage.
    const int x0 = static_cast<int>(std::floor(cx - r));
    const int x1 = static_cast<int>(std::floor(cx + r));
    const int y0 = static_cast<int>(std::floor(cy - r));
    const int y1 = static_cast<int>(std::floor(cy + r));
    const double r2 = r * r;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 3; ++sy)
          for (int sx = 0; sx < 3; ++sx) {
            const double dx = x + (sx + 0.5) / 3 - cx;
            const double dy = y + (sy + 0.5) / 3 - cy;
            hits += dx * dx + dy * dy <= r2;
          }
        if (hits > 0) Add(x, y, static_cast<float>(hits) / 9.0f);
      }
  }

  float At(int x, int y) const { return ink_[Index(x, y)]; }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  void Add(int x, int y, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float& ink = ink_[Index(x, y)];
    // Each strike darkens 65% of what is still white, so one full strike gives 0.65 and two give 1
    // - 0.35 * 0.35 = 0.8775; the product does not depend on the order of strikes.
    ink = 1.0f - (1.0f - ink) * (1.0f - coverage * kRibbon);
  }

  int width_;
  int height_;
  std::vector<float> ink_;
};

// Where the glyph's font pixels fall on the page, in the printer's units.
struct GlyphBox {
  double left;
  double top;
  double column;  // width of a font column, 1/120 inch
  double row;     // height of a font row, 1/360 inch
};

// In fixed pitch the advance is split evenly over the font columns (an 8-column font at advance 12
// gives 1.5 units per column), and the cell height is split over the rows.
GlyphBox BoxOf(const Glyph& g, const PsfFont& font, const FontMetrics& metrics) {
  const Style& s = g.style;
  const double wide = s.double_width ? 2 : 1;
  GlyphBox box{double(g.x), double(g.y), double(g.advance) / font.Width(),
               double(kCellHeightY) / font.Height()};
  if (s.proportional) {  // the character's ink, at the 10 cpi matrix, one unit in
    box.column = wide * kFixedPitch10 / font.Width();
    // The leftmost inked column lands one unit (two when double width) right of g.x: ink starting
    // at column 2 with 1.5-unit columns moves left by 3.
    box.left = g.x + wide - metrics.InkLeft(g.ch) * box.column;
  }
  if (s.double_height) box.row *= 2;
  if (s.script != Script::kNone) {  // scripts are two thirds high, at the cell's top or foot
    // Applied after double height, so a double-height script is 4/3 of a cell high while the
    // subscript still drops by a third of one cell.
    box.row = box.row * 2 / 3;
    if (s.script == Script::kSub) box.top += kCellHeightY / 3.0;
  }
  return box;
}

void StrikeGlyph(InkCanvas& canvas, const Glyph& g, const PsfFont& font, const GlyphBox& box,
                 double shift_x, double shift_y, double px_x, double px_y) {
  const Style& s = g.style;
  const int rows = font.Height();
  const double col_px = box.column * px_x;
  const double row_px = box.row * px_y;
  for (int r = 0; r < rows; ++r) {
    // The lean is largest at the top row and zero at the bottom: with 16 rows the top row moves
    // 2.5 * 15/16 ≈ 2.34 columns right.
    const double lean = s.italic ? kItalicSlant * box.column * (rows - 1 - r) / rows : 0;
    for (int c = 0; c < font.Width(); ++c) {
      if (!font.Pixel(g.ch, c, r)) continue;
      const double cx = (box.left + shift_x + lean + (c + 0.5) * box.column) * px_x;
      const double cy = (box.top + shift_y + (r + 0.5) * box.row) * px_y;
      if (s.letter_quality) {  // the dense head: overlapping dots, a solid stroke
        // Four overlapping dots at quarter offsets, each of radius 0.36 of the larger pixel side,
        // make neighbouring font pixels merge without gaps.
        const double radius = 0.36 * std::max(col_px, row_px);
        for (double oy : {-0.25, 0.25})
          for (double ox : {-0.25, 0.25}) canvas.Dot(cx + ox * col_px, cy + oy * row_px, radius);
      } else {  // draft: one small dot per matrix point, doubled where the glyph is stretched
        const int across = s.double_width ? 2 : 1;
        const int down = s.double_height ? 2 : 1;
        // col_px 1.2 and row_px 0.6 at single size give max(0.45, 0.3) = 0.45.
        const double radius =
            std::max(kMinDraftDot, 0.5 * std::min(col_px / across, row_px / down));
        for (int j = 0; j < down; ++j)
          for (int i = 0; i < across; ++i)
            canvas.Dot(cx + ((i + 0.5) / across - 0.5) * col_px,
                       cy + ((j + 0.5) / down - 0.5) * row_px, radius);
      }
    }
  }
}

void DrawNotes(Raster& raster, const std::vector<std::string>& notes, const PsfFont& font) {
  // Integer scale: 300 dpi gives 2, anything under 240 gives 1.
  const int scale = std::max(1, raster.dpi / kDefaultDpi);
  const int line = font.Height() * scale + 2;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // The last note sits 2 pixels above the foot and each earlier one a line higher; characters
    // past the edges are clipped, not wrapped.
    const int top = raster.height - static_cast<int>(notes.size() - i) * line - 2;
    int left = 4;
    for (char ch : notes[i]) {
      const auto b = static_cast<std::uint8_t>(ch);
      for (int r = 0; r < font.Height(); ++r)
        for (int c = 0; c < font.Width(); ++c) {
          if (!font.Pixel(b, c, r)) continue;
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
              const int x = left + c * scale + dx;
              const int y = top + r * scale + dy;
              if (x < 0 || y < 0 || x >= raster.width || y >= raster.height) continue;
              std::uint8_t* p = raster.rgb.data() + (static_cast<std::size_t>(y) *
                                                         static_cast<std::size_t>(raster.width) +
                                                     static_cast<std::size_t>(x)) *
                                                        3;
              // Blue 210 is above 200, so Raster::Ink does not count the notes.
              p[0] = 40, p[1] = 70, p[2] = 210;
            }
        }
      left += font.Width() * scale;
    }
  }
}

}  // namespace

FontMetrics::FontMetrics(const PsfFont& font) {
  for (int ch = 0; ch < 256; ++ch) {
    const auto b = static_cast<std::uint8_t>(ch);
    int left = font.Width();
    int right = -1;
    for (int r = 0; r < font.Height(); ++r)
      for (int c = 0; c < font.Width(); ++c)
        if (font.Pixel(b, c, r)) left = std::min(left, c), right = std::max(right, c);
    if (right < 0) {  // blank: a space as wide as at 12 cpi
      left_[static_cast<std::size_t>(ch)] = 0;
      advance_[static_cast<std::size_t>(ch)] = 10;
      continue;
    }
    left_[static_cast<std::size_t>(ch)] = left;
    // Ink width plus 2.5 columns, in 1/120 inch at the 10 cpi column: an 8-wide font with ink in
    // columns 1 to 5 gives (4 + 2.5) * 1.5 = 9.75, rounded to 10; a one-column glyph gives 3.75,
    // raised to 5.
    const double units = (right - left + 2.5) * kFixedPitch10 / font.Width();
    advance_[static_cast<std::size_t>(ch)] =
        std::clamp(static_cast<int>(std::lround(units)), 5, 15);
  }
}

Raster DrawPage(const Page& page, const PsfFont& font, const FontMetrics& metrics, int dpi) {
  Raster raster;
  raster.dpi = dpi;
  raster.width = kSheetWidthX * dpi / kUnitsPerInchX;
  const int drawn = std::min(page.length, kLongestDrawnY);
  // At least one pixel high, so a zero-length form still gives a picture.
  raster.height = std::max(1, drawn * dpi / kUnitsPerInchY);
  const double px_x = double(dpi) / kUnitsPerInchX;
  const double px_y = double(dpi) / kUnitsPerInchY;

  InkCanvas canvas(raster.width, raster.height);
  for (const Glyph& g : page.glyphs) {
    const GlyphBox box = BoxOf(g, font, metrics);
    StrikeGlyph(canvas, g, font, box, 0, 0, px_x, px_y);
    if (g.style.emphasized || g.style.face == Face::kBoldPs)
      StrikeGlyph(canvas, g, font, box, kEmphasisShiftX, 0, px_x, px_y);
    if (g.style.double_strike) StrikeGlyph(canvas, g, font, box, 0, kStrikeShiftY, px_x, px_y);
  }

  raster.rgb.resize(static_cast<std::size_t>(raster.width) *
                    static_cast<std::size_t>(raster.height) * 3);
  std::uint8_t* out = raster.rgb.data();
  for (int y = 0; y < raster.height; ++y)
    for (int x = 0; x < raster.width; ++x) {
      // Gray is linear in ink: one full strike (0.65) becomes round(255 * 0.35) = 89.
      const auto v = static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - canvas.At(x, y))));
      *out++ = v;
      *out++ = v;
      *out++ = v;
    }
  std::vector<std::string> notes = page.notes;
  if (drawn < page.length)
    notes.push_back("Form of " + std::to_string(page.length / kUnitsPerInchY) +
                    " inches: the first " + std::to_string(kLongestDrawnY / kUnitsPerInchY) +
                    " drawn");
  // Painted after the gray pass, so notes cover any ink beneath them.
  DrawNotes(raster, notes, font);
  return raster;
}

}  // namespace tw::render
