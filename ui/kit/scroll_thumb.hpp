// Where a list's scroll bar shows its thumb: the part of the list in view, in the cells
// of the trough between the two arrows. Both displays draw the same thumb.
#pragma once

namespace tw::kit {

struct ScrollThumb {
  int first = 0;  // trough cell where the thumb begins, from 0
  int size = 0;   // cells it takes; 0 when the trough has no cell
  bool operator==(const ScrollThumb&) const = default;
};

// The thumb of a list of `lines` lines of which `shown` are in view from line `top`, in a
// trough of `track` cells. Its size is the share of the list in view (at least one cell);
// it stands at the top for the first line and at the bottom for the last view. A list that
// fits fills the trough.
ScrollThumb ThumbOf(int track, int lines, int shown, int top);

}  // namespace tw::kit
