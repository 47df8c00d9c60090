#include "ui/kit/decorations.hpp"

namespace tw::kit {

UIW_BORDER::UIW_BORDER(int width_pixels)
    : UIW_WINDOW_OBJECT(0, 0, 0, 0), width_pixels_(width_pixels) {}

void UIW_TITLE::SetText(std::string_view text) {
  text_.assign(text);
  Redisplay();
}

}  // namespace tw::kit
