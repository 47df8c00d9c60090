// What the printer puts on paper: characters and bit images placed in the printer's own
// units, one sheet at a time, with the notes that go in a page's margin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::render {

// Horizontal positions are in 1/1440 inch, vertical ones in 1/2160 inch: units in which
// every pitch, bit-image density and paper movement of both command sets is whole.
constexpr int kUnitsPerInchX = 1440;
constexpr int kUnitsPerInchY = 2160;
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

struct Style {
  bool letter_quality = false;
  bool emphasized = false;
  bool double_strike = false;
  bool italic = false;
  bool proportional = false;
  bool underline = false;
  bool overscore = false;
  std::uint8_t width = 1;   // 1, 2 (double width) or 4 (enlarged twice)
  std::uint8_t height = 1;  // 1, 2 or 4
  Script script = Script::kNone;
  std::uint8_t typeface = 0;  // ESC k n
  bool operator==(const Style&) const = default;
};

struct Glyph {
  int x = 0;                 // left edge, 1/1440 inch from the sheet's left edge
  int y = 0;                 // top of the head's cell, 1/2160 inch from the top of the form
  int advance = 0;           // width the character takes, 1/1440 inch
  int space = 0;             // of that, the space set between characters (ESC SP)
  char32_t code = U' ';      // the character printed
  std::uint8_t cp437 = ' ';  // the same in code page 437 (the head's own matrix)
  Style style;
};

// The dots of one bit-image command: `rows` dots a column, one column every
// `column_width` units across, the dots of a column `row_pitch` units apart.
struct BitImage {
  int x = 0;  // left edge of the first column, from the sheet's left edge
  int y = 0;  // the top dot, from the top of the form
  int column_width = 1;
  int row_pitch = 1;
  int rows = 0;
  int columns = 0;
  std::vector<std::uint8_t> bits;  // row by row, (columns + 7) / 8 bytes a row, MSB first

  bool Dot(int row, int column) const {
    const std::size_t stride = (static_cast<std::size_t>(columns) + 7) / 8;
    return (bits[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column) / 8] &
            (0x80 >> (column % 8))) != 0;
  }
};

struct Page {
  int length = kDefaultFormY;  // the form length this page was fed with
  std::vector<Glyph> glyphs;
  std::vector<BitImage> images;
  std::vector<std::string> notes;  // drawn in the margin, not by the head
};

// Sheets kept together, for the tests and the pictures of the documentation.
struct Document {
  std::vector<Page> pages;
};

}  // namespace tw::render
