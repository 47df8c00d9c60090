#include "ui/kit/decorations.hpp"

#include "ui/kit/kit.hpp"

namespace tw::kit {

UIW_BORDER::UIW_BORDER() : UIW_WINDOW_OBJECT(0, 0, 0, 0), width_pixels_(BorderWidth()) {}

void UIW_TITLE::SetText(std::string_view text) {
  text_.assign(text);
  Redisplay();
}

}  // namespace tw::kit
