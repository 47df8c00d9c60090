// Text that only shows: a one-line prompt (label) and a multi-line display text, cut into
// lines at "\n" and clipped to its width and height.
#pragma once

#include <string>
#include <string_view>

#include "ui/kit/window_object.hpp"

namespace tw::kit {

class Label final : public WindowObject {
 public:
  Label(int column, int row, std::string_view text);
  void Paint(Painter& painter, const Rect& area, bool focused) override;
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

class TextBlock final : public WindowObject {
 public:
  TextBlock(int column, int row, int width, int height, std::string_view text);
  void Paint(Painter& painter, const Rect& area, bool focused) override;
  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);

 private:
  std::string text_;
};

}  // namespace tw::kit
