// The text display on a terminal: the cell painter's grid shown through TerminalScreen.
// For layout it reports at least 80 x 25, so that windows placed by their centring rule
// never start left of or above the screen; on a smaller terminal the screen shows a
// notice instead of the grid until it is large enough again.
#pragma once

#include "ui/kit/cell_grid.hpp"
#include "ui/kit/cell_painter.hpp"
#include "ui/kit/display.hpp"
#include "ui/kit/terminal/terminal_screen.hpp"

namespace tw::kit {

class TerminalDisplay final : public Display {
 public:
  TerminalDisplay();
  ~TerminalDisplay() override;

  bool Installed() const override { return installed_; }
  bool Graphics() const override { return false; }
  int Columns() const override { return grid_.Columns(); }
  int Rows() const override { return grid_.Rows(); }
  Painter& Paint() override { return painter_; }
  void Present() override;
  bool Poll(RawInput& out, int timeout_ms) override;
  // A terminal has no tones: a tone rings the bell, silence does nothing.
  void Beep(int frequency_hz, int milliseconds) override;

 private:
  void FitGrid();

  TerminalScreen screen_;
  CellGrid grid_;
  CellPainter painter_;
  bool installed_ = false;
};

}  // namespace tw::kit
