// The graphics display: a desktop window through SDL (ui/kit/graphics/). It reports that
// it did not install where there is no desktop, SDL cannot start or no console font can
// be read; the program then comes up in its text layout.
#pragma once

#include <memory>

#include "ui/kit/cell_grid.hpp"
#include "ui/kit/cell_painter.hpp"
#include "ui/kit/display.hpp"

namespace tw::kit {

// The SDL display itself (linked in directly by its tests).
std::unique_ptr<Display> MakeGraphicsDisplay();

// What the program uses: the graphics module, loaded only when a desktop is there; a
// display that did not install when there is none or the module cannot be loaded.
std::unique_ptr<Display> LoadGraphicsDisplay();

// A graphics display that never installs: what the program meets on a machine without a
// desktop, for tests of the fall-back that must not depend on the machine they run on.
class UninstalledGraphicsDisplay final : public Display {
 public:
  UninstalledGraphicsDisplay() : grid_(80, 25), painter_(grid_) {}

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
