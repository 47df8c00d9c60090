// The size of a message box follows from its text: how many lines it has and how long
// the longest is.
#pragma once

#include <string>
#include <string_view>

namespace tw {

struct MessageMeasure {
  int lines = 0;    // a final piece without a line break counts only when not empty
  int longest = 0;  // characters in the longest line
};

MessageMeasure MeasureMessage(std::string_view text);

// The longest line a message box shows, on either layout: a box this wide stays inside
// the screen with room to spare on both sides of its text.
inline constexpr int kMessageColumns = 70;

// The text with every line longer than `columns` shortened in the middle to "...", so
// that both ends of a long path stay readable.
std::string FitMessageLines(std::string_view text, int columns = kMessageColumns);

struct BoxSize {
  int width = 0;
  int height = 0;
};

// Text layout: always 76 x 22. Graphics layout: (longest + 4) x (n + 12 / n) with
// n = lines + 2, and at least n + 1 high, so that the button row stays below the text.
BoxSize MessageBoxSize(const MessageMeasure& measure, bool text_layout);

}  // namespace tw
