#include "ui/kit/scroll_thumb.hpp"

#include <algorithm>

namespace tw::kit {

ScrollThumb ThumbOf(int track, int lines, int shown, int top) {
  if (track <= 0) return {};
  if (shown <= 0 || lines <= shown) return {0, track};
  // Rounded to the nearest cell, so that a view of half the list takes half the trough.
  const int size = std::clamp((track * shown + lines / 2) / lines, 1, track);
  const int last_top = lines - shown;
  const int room = track - size;
  const int at = std::clamp(top, 0, last_top);
  return {(at * room + last_top / 2) / last_top, size};
}

}  // namespace tw::kit
