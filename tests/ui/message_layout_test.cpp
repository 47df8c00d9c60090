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

}  // namespace
}  // namespace tw
