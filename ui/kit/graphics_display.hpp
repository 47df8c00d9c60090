// The graphics display. Until the SDL display lands it never installs, so the program
// comes up in its text layout as it does on a machine without a graphics screen.
#pragma once

#include "ui/kit/cell_grid.hpp"
#include "ui/kit/cell_painter.hpp"
#include "ui/kit/display.hpp"

namespace tw::kit {

class GraphicsDisplay final : public Display {
 public:
  GraphicsDisplay() : grid_(80, 25), painter_(grid_) {}

  bool Installed() const override { return false; }
  bool Graphics() const override { return true; }
  int Columns() const override { return grid_.Columns(); }
  int Rows() const override { return grid_.Rows(); }
  Painter& Paint() override { return painter_; }
  void Present() override {}
  bool Poll(RawInput&, int) override { return false; }
  void Beep(int, int) override {}

 private:
  CellGrid grid_;
  CellPainter painter_;
};

}  // namespace tw::kit
