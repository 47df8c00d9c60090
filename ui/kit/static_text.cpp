#include "ui/kit/static_text.hpp"

namespace tw::kit {

UIW_PROMPT::UIW_PROMPT(int column, int row, std::string_view text)
    : UIW_WINDOW_OBJECT(column, row, static_cast<int>(text.size()), 1), text_(text) {}

void UIW_PROMPT::Paint(Painter& painter, const Rect& area, bool /*focused*/) {
  painter.Text(area.left, area.top, text_, TextKind::Prompt);
}

UIW_TEXT::UIW_TEXT(int column, int row, int width, int height, std::string_view text)
    : UIW_WINDOW_OBJECT(column, row, width, height), text_(text) {}

void UIW_TEXT::SetText(std::string_view text) {
  text_.assign(text);
  Redisplay();
}

void UIW_TEXT::Paint(Painter& painter, const Rect& area, bool /*focused*/) {
  std::string_view rest = text_;
  for (int row = area.top; row <= area.bottom && !rest.empty(); ++row) {
    const auto end = rest.find('\n');
    painter.Text(area.left, row, rest.substr(0, end), TextKind::Body);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
}

}  // namespace tw::kit
