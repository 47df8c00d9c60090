/*
 * Both functions walk the text with ForEachShown, so "&&" and a trailing "&" are counted and
 * skipped exactly as the drawing code sees them.
 */
#include "ui/kit/hotkey.hpp"

#include <cctype>

namespace tw::kit {

char HotkeyOf(std::string_view text) {
  char letter = 0;
  ForEachShown(text, [&](std::uint8_t ch, bool is_hotkey) {
    if (is_hotkey) letter = static_cast<char>(std::toupper(ch));
    // Returning false at the first marked letter stops the walk, so only the first mark counts.
    return !is_hotkey;
  });
  return letter;
}

std::string_view::size_type ShownLength(std::string_view text) {
  std::string_view::size_type n = 0;
  ForEachShown(text, [&](std::uint8_t, bool) { return ++n, true; });
  return n;
}

}  // namespace tw::kit
