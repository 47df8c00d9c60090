// The size of a message box follows from its text: how many lines it has and how long
// the longest is.
#pragma once

#include <string>
#include <string_view>

#include "ui/layout.hpp"

namespace tw {

struct MessageMeasure {
  int lines = 0;    // a final piece without a line break counts only when not empty
  int longest = 0;  // characters in the longest line
};

MessageMeasure MeasureMessage(std::string_view text);

// The longest line a message box shows, on either layout: a box this wide stays inside
// the screen with room to spare on both sides of its text.
inline constexpr int kMessageColumns = 70;

// How many text lines a message box holds and still stays inside the screen with its
// buttons: the text layout's fixed box, or the graphics screen's 20 rows.
int MaxMessageLines(Layout layout);

// The text made to fit a box: a line longer than `columns` (a long path, mostly) is
// wrapped onto further lines, after a "/" or a blank where one is near the end, the new
// lines indented as the line was. Only where the text would then have more than
// `max_lines` lines is a long line shortened in the middle to "...", keeping what follows
// its last "/" (the file's own name) whole.
std::string FitMessageLines(std::string_view text, int columns, int max_lines);

struct BoxSize {
  int width = 0;
  int height = 0;
};

// Text layout: always 76 x 22. Graphics layout: (longest + 4) x (n + 12 / n) with
// n = lines + 2, and a blank row at least between the last text row and the buttons.
BoxSize MessageBoxSize(const MessageMeasure& measure, Layout layout);

}  // namespace tw
