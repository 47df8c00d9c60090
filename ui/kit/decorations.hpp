// What goes around a window's client area: its border and its title. The window draws
// them with its frame; these objects hold what they need for it.
#pragma once

#include <string>
#include <string_view>

#include "ui/kit/window_object.hpp"

namespace tw::kit {

class UIW_BORDER final : public UIW_WINDOW_OBJECT {
 public:
  // Takes the process-wide border width in force now.
  UIW_BORDER();
  Placement Where() const override { return Placement::Border; }
  void Paint(Painter&, const Rect&, bool) override {}
  int Width() const { return width_pixels_; }

 private:
  int width_pixels_;
};

class UIW_TITLE final : public UIW_WINDOW_OBJECT {
 public:
  explicit UIW_TITLE(std::string_view text) : UIW_WINDOW_OBJECT(0, 0, 0, 1), text_(text) {}
  Placement Where() const override { return Placement::Title; }
  void Paint(Painter&, const Rect&, bool) override {}
  const std::string& Text() const { return text_; }
  // Replaces the title and shows it at once.
  void SetText(std::string_view text);

 private:
  std::string text_;
};

}  // namespace tw::kit
