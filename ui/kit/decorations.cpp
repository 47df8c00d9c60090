/*
 * Builds the border and title objects; setting a title's text redisplays it at once.
 */
#include "ui/kit/decorations.hpp"

namespace tw::kit {

Border::Border(int width_pixels) : WindowObject(0, 0, 0, 0), width_pixels_(width_pixels) {}

void Title::SetText(std::string_view text) {
  text_.assign(text);
  Redisplay();
}

}  // namespace tw::kit
