// What the kit needs from a screen: its size in cells, a painter to draw a frame into, a
// way to show only what changed, input with a timeout and the speaker. The terminal, the
// graphics and the headless displays implement it; nothing above this header knows which.
#pragma once

#include <string_view>

#include "ui/kit/raw_input.hpp"

namespace tw::kit {

class Painter;

class Display {
 public:
  virtual ~Display() = default;

  // False when the display could not be brought up; nothing else may be called then.
  virtual bool Installed() const = 0;
  // True for the graphics display: the program chooses its graphics layout from it.
  virtual bool Graphics() const = 0;

  // The screen in character cells, as windows are placed on it (the terminal display
  // reports at least 80 x 25, whatever the terminal's real size).
  virtual int Columns() const = 0;
  virtual int Rows() const = 0;

  // The painter that draws the next frame. Painting starts from the previous frame.
  virtual Painter& Paint() = 0;
  // Shows what was painted since the last call; only the changes reach the screen.
  virtual void Present() = 0;

  // Waits up to timeout_ms (0: do not wait) for input; false when none came.
  virtual bool Poll(RawInput& out, int timeout_ms) = 0;

  // Called over and over while the program waits (the printer's pauses): answers the
  // window system's own events (repaint, resize, pings) and hands no input to the
  // program; what is typed or clicked meanwhile is dropped, a close is kept for the event
  // loop. Nothing to do for a screen that needs no answering.
  virtual void ServiceWindowSystem() {}

  // A tone on the speaker; frequency 0 is silence of that length. Returns at once: the
  // caller times a sequence of tones through its clock.
  virtual void Beep(int frequency_hz, int milliseconds) = 0;

  // The name of the file the program has open (code page 437; empty for none), for a
  // desktop window's title. A screen without a title of its own ignores it.
  virtual void SetDocumentName(std::string_view /*name*/) {}
};

}  // namespace tw::kit
