// SDL's events as the kit's raw input: keys with their modifiers from key-down events,
// typed characters from text-input events, the mouse in cells and in pixels of the
// logical screen, and the window's close box as an interrupt (it leaves like Exit).
#pragma once

#include <SDL.h>

#include <deque>

#include "ui/kit/graphics/picture_scaler.hpp"
#include "ui/kit/graphics/pixel_painter.hpp"
#include "ui/kit/raw_input.hpp"

namespace tw::kit::graphics {

class SdlInput {
 public:
  explicit SdlInput(CellMetrics metrics)
      : metrics_(metrics),
        view_(FitScreen(metrics.ScreenWidth(), metrics.ScreenHeight(), metrics.ScreenWidth(),
                        metrics.ScreenHeight())) {}

  void SetView(const View& view) { view_ = view; }
  // Appends the input the event stands for (none, one, or several typed characters).
  void Translate(const SDL_Event& event, std::deque<RawInput>& out);

 private:
  void Key(const SDL_KeyboardEvent& key, std::deque<RawInput>& out);
  void Text(const char* utf8, std::deque<RawInput>& out);
  // A mouse position in the window; false when it lies outside the logical screen.
  bool Place(int x, int y, RawInput& in) const;

  CellMetrics metrics_;
  View view_;
  // A key-down with Alt or Ctrl already said what the key meant; its text must not follow.
  bool drop_text_ = false;
  int held_buttons_ = 0;
  int last_move_column_ = -1;
  int last_move_row_ = -1;
};

}  // namespace tw::kit::graphics
