// The size of a message box follows from its text: how many lines it has and how long
// the longest is.
#pragma once

#include <string_view>

namespace tw {

struct MessageMeasure {
  int lines = 0;    // a final piece without a line break counts only when not empty
  int longest = 0;  // characters in the longest line
};

MessageMeasure MeasureMessage(std::string_view text);

struct BoxSize {
  int width = 0;
  int height = 0;
};

// Text layout: always 76 x 22. Graphics layout: (longest + 4) x (n + 12 / n) with
// n = lines + 2.
BoxSize MessageBoxSize(const MessageMeasure& measure, bool text_layout);

}  // namespace tw
