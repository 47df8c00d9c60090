#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ui/message_layout.hpp"

namespace tw {
namespace {

TEST(MessageLayout, LinesLongestAndGraphicsSize) {
  struct {
    const char* text;
    int lines, longest, width, height;
  } cases[] = {
      {"Invalid setup code value (marked as 'BAD').\nLegal codes have a value between 0 and "
       "254.\n\n\nSee the Tinweave documentation for more information...",
       5, 54, 58, 9},
      {"", 0, 0, 4, 8},
      {"one line", 1, 8, 12, 7},
      {"one line\n", 1, 8, 12, 7},  // a final line break adds no line
      {"a\n\nbcd\n", 3, 3, 7, 7},   // an empty piece between two breaks is a line
      {"\n", 1, 0, 4, 7},
      // Twelve lines: a blank row between the last text row and the buttons (height - 2).
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12", 12, 2, 6, 16},
  };
  for (const auto& c : cases) {
    const MessageMeasure m = MeasureMessage(c.text);
    EXPECT_EQ(m.lines, c.lines) << c.text;
    EXPECT_EQ(m.longest, c.longest) << c.text;
    const BoxSize graphics = MessageBoxSize(m, Layout::kGraphics);
    EXPECT_EQ(graphics.width, c.width) << c.text;
    EXPECT_EQ(graphics.height, c.height) << c.text;
    const BoxSize text = MessageBoxSize(m, Layout::kText);
    EXPECT_EQ(text.width, 76);
    EXPECT_EQ(text.height, 22);
  }
}

// A line too long for the box is wrapped after a "/" or a blank near its end, the new
// lines indented as the line was; only where the lines would then be too many for the box
// is it shortened in the middle, the part after its last "/" kept whole.
TEST(MessageLayout, LongLinesAreWrappedAndShortenedOnlyWhereTheyCannotFit) {
  const std::string deep = "/" + std::string(80, 'd') + "/tail-name.tw";
  const struct {
    std::string text;
    int columns, max_lines;
    std::string fitted;
  } cases[] = {
      {"short\nlines stay", 10, 5, "short\nlines stay"},
      {std::string(10, 'a'), 10, 5, std::string(10, 'a')},  // exactly the width stays whole
      {"/aaa/bbb/ccc/ddd.tw", 10, 5, "/aaa/bbb/\nccc/ddd.tw"},
      {"  on : /aaa/bbbbbb/c.tw\n", 12, 5, "  on : /aaa/\n  bbbbbb/\n  c.tw\n"},
      {std::string(25, 'x'), 10, 5, "xxxxxxxxxx\nxxxxxxxxxx\nxxxxx"},  // nowhere to break
      {"one two three four", 10, 5, "one two\nthree four"},
      // No room for a second line: shortened, the file's name whole.
      {"/home/user/a-long-directory/office.tw", 20, 1, "/home/u.../office.tw"},
      {"x\n" + deep, 20, 2, "x\n/ddd.../tail-name.tw"},
      // Two lines to spare: three lines of it, the file's name whole in the last.
      {"x\n" + deep, 20, 4,
       "x\n/" + std::string(19, 'd') + "\n" + std::string(20, 'd') + "\ndddd.../tail-name.tw"},
  };
  for (const auto& c : cases) {
    const std::string fitted = FitMessageLines(c.text, c.columns, c.max_lines);
    EXPECT_EQ(fitted, c.fitted) << c.text;
    const MessageMeasure m = MeasureMessage(fitted);
    EXPECT_LE(m.longest, c.columns) << c.text;
    EXPECT_LE(m.lines, std::max(c.max_lines, MeasureMessage(c.text).lines)) << c.text;
  }
}

}  // namespace
}  // namespace tw
