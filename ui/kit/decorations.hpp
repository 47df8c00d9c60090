// What goes around a window's client area: its border and its title. The window draws
// them with its frame; these objects hold what they need for it.
#pragma once

#include <string>
#include <string_view>

#include "ui/kit/window_object.hpp"

namespace tw::kit {

// The border of a dialog; the main window and the notice have thicker ones.
inline constexpr int kDialogBorderWidth = 6;

class Border final : public WindowObject {
 public:
  // Thickness in pixels on the graphics display; the text displays draw a thick one (8
  // and more) with a double line.
  explicit Border(int width_pixels = kDialogBorderWidth);
  Placement Where() const override { return Placement::kBorder; }
  void Paint(Painter&, const Rect&, bool) override {}
  int Width() const { return width_pixels_; }

 private:
  int width_pixels_;
};

class Title final : public WindowObject {
 public:
  explicit Title(std::string_view text) : WindowObject(0, 0, 0, 1), text_(text) {}
  Placement Where() const override { return Placement::kTitle; }
  void Paint(Painter&, const Rect&, bool) override {}
  const std::string& Text() const { return text_; }
  // Replaces the title and shows it at once.
  void SetText(std::string_view text);

 private:
  std::string text_;
};

}  // namespace tw::kit
