/*
 * Paints fixed text. A Label writes its whole text as one prompt line at the top left of its area.
 * A TextBlock writes one body line per row, splitting its text at "\n".
 */
#include "ui/kit/static_text.hpp"

namespace tw::kit {

Label::Label(int column, int row, std::string_view text)
    : WindowObject(column, row, static_cast<int>(text.size()), 1), text_(text) {}

void Label::Paint(Painter& painter, const Rect& area, bool /*focused*/) {
  painter.Text(area.left, area.top, text_, TextKind::kPrompt);
}

TextBlock::TextBlock(int column, int row, int width, int height, std::string_view text)
    : WindowObject(column, row, width, height), text_(text) {}

void TextBlock::SetText(std::string_view text) {
  text_.assign(text);
  Redisplay();
}

// Stops at the area's bottom row or when the text runs out. Text after the last newline still gets
// a row, and a trailing newline ends the loop with nothing more to write.
void TextBlock::Paint(Painter& painter, const Rect& area, bool /*focused*/) {
  std::string_view rest = text_;
  for (int row = area.top; row <= area.bottom && !rest.empty(); ++row) {
    const auto end = rest.find('\n');
    painter.Text(area.left, row, rest.substr(0, end), TextKind::kBody);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
}

}  // namespace tw::kit
