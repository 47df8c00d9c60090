// "&" marks the hotkey letter of a menu entry or button; "&&" stands for a plain "&", and
// a lone "&" at the end is shown as it is. Every reader of such a text walks it here, so
// that the letter drawn highlighted is the letter that answers the key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tw::kit {

// Calls show(character, is_hotkey) for each character the text shows, in order, until
// show returns false.
template <class Show>
void ForEachShown(std::string_view text, Show show) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool is_hotkey = false;
    if (text[i] == '&' && i + 1 < text.size()) {
      is_hotkey = text[i + 1] != '&';
      ++i;
    }
    if (!show(static_cast<std::uint8_t>(text[i]), is_hotkey)) return;
  }
}

// The marked letter in upper case, 0 if none.
char HotkeyOf(std::string_view text);
// How many characters the text shows.
std::string_view::size_type ShownLength(std::string_view text);

}  // namespace tw::kit
