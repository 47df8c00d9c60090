// "&" marks the hotkey letter of a menu entry or button; "&&" stands for a plain "&".
#include <cctype>
#include <string_view>

#include "ui/kit/painter.hpp"

namespace tw::kit {

int HotkeyIndex(std::string_view text) {
  int shown = 0;
  for (std::size_t i = 0; i < text.size(); ++i, ++shown) {
    if (text[i] != '&') continue;
    if (i + 1 < text.size() && text[i + 1] != '&') return shown;
    ++i;  // "&&" shows one "&"
  }
  return -1;
}

char HotkeyOf(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

std::string_view::size_type ShownLength(std::string_view text) {
  std::string_view::size_type n = 0;
  for (std::size_t i = 0; i < text.size(); ++i, ++n)
    if (text[i] == '&' && i + 1 < text.size()) ++i;
  return n;
}

}  // namespace tw::kit
