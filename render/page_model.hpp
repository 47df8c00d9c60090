// What the printer puts on paper: characters placed in the printer's own units, one list
// per form, with the notes that go in a page's margin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::render {

// Horizontal positions are in 1/120 inch, vertical ones in 1/360 inch: the common unit of
// the 1/60 and 1/72 inch line steps.
constexpr int kUnitsPerInchX = 120;
constexpr int kUnitsPerInchY = 360;
constexpr int kSheetWidthX = 8 * kUnitsPerInchX + kUnitsPerInchX / 2;  // 8.5 inches
constexpr int kLineWidthX = 8 * kUnitsPerInchX;                        // 8 inches printable
constexpr int kLeftMarginX = kUnitsPerInchX / 4;                       // where column 0 falls
constexpr int kDefaultFormY = 11 * kUnitsPerInchY;
// Forms can be set up to 255 inches long; a picture stops at twice a sheet.
constexpr int kLongestDrawnY = 22 * kUnitsPerInchY;
constexpr int kDefaultLineStepY = kUnitsPerInchY / 6;
// The height of the head's character cell, 7/60 inch: a letter-quality head's matrix,
// so that double-high letters still clear the next line at the spacings the program sets.
constexpr int kCellHeightY = 7 * kUnitsPerInchY / 60;

enum class Script : std::uint8_t { kNone, kSuper, kSub };

// The fonts in the order of the setup's font numbers.
enum class Face : std::uint8_t { kDefault, kSansSerif, kCourier, kPrestige, kScript, kBoldPs };

struct Style {
  bool letter_quality = false;
  bool emphasized = false;
  bool double_strike = false;
  bool double_width = false;
  bool double_height = false;
  bool italic = false;
  bool proportional = false;
  Script script = Script::kNone;
  Face face = Face::kDefault;
};

struct Glyph {
  int x = 0;              // left edge, 1/120 inch from the sheet's left edge
  int y = 0;              // top of the head's cell, 1/360 inch from the top of the form
  int advance = 0;        // width the character takes, 1/120 inch
  std::uint8_t ch = ' ';  // code page 437 glyph drawn
  Style style;
};

struct Page {
  int length = kDefaultFormY;  // the form length this page was fed with
  std::vector<Glyph> glyphs;
  std::vector<std::string> notes;  // drawn in the margin, not by the head
};

struct Document {
  std::vector<Page> pages;
};

}  // namespace tw::render
