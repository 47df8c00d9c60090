#include <gtest/gtest.h>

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
       5, 54, 58, 8},
      {"", 0, 0, 4, 8},
      {"one line", 1, 8, 12, 7},
      {"one line\n", 1, 8, 12, 7},  // a final line break adds no line
      {"a\n\nbcd\n", 3, 3, 7, 7},   // an empty piece between two breaks is a line
      {"\n", 1, 0, 4, 7},
      // Twelve lines: the button row (height - 2) must stay below the last text row.
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12", 12, 2, 6, 15},
  };
  for (const auto& c : cases) {
    const MessageMeasure m = MeasureMessage(c.text);
    EXPECT_EQ(m.lines, c.lines) << c.text;
    EXPECT_EQ(m.longest, c.longest) << c.text;
    const BoxSize graphics = MessageBoxSize(m, false);
    EXPECT_EQ(graphics.width, c.width) << c.text;
    EXPECT_EQ(graphics.height, c.height) << c.text;
    const BoxSize text = MessageBoxSize(m, true);
    EXPECT_EQ(text.width, 76);
    EXPECT_EQ(text.height, 22);
  }
}

TEST(MessageLayout, LongLinesAreShortenedInTheMiddle) {
  const std::string long_line = "begin-" + std::string(100, 'x') + "-end";
  const struct {
    std::string text;
    std::string fitted;
  } cases[] = {
      {"short\nlines stay", "short\nlines stay"},
      {std::string(10, 'a'), std::string(10, 'a')},  // exactly the width stays whole
      {std::string(11, 'a'), "aaaa...aaa"},
      {"ab\n" + long_line + "\n",
       "ab\nbegin-" + std::string(28, 'x') + "..." + std::string(29, 'x') + "-end\n"},
  };
  for (const auto& c : cases) {
    const int columns = c.text.find("begin") != std::string::npos ? kMessageColumns : 10;
    EXPECT_EQ(FitMessageLines(c.text, columns), c.fitted) << c.text;
  }
}

}  // namespace
}  // namespace tw
