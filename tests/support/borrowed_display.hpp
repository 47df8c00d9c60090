// A display that a test or benchmark keeps and lends to the program, which owns what it is
// given.
#pragma once

#include <string_view>

#include "ui/kit/display.hpp"
#include "ui/kit/raw_input.hpp"

namespace tw::test {

// Forwards everything to the display it was given; a test may override what it watches.
class BorrowedDisplay : public kit::Display {
 public:
  explicit BorrowedDisplay(kit::Display& display) : display_(display) {}
  bool Installed() const override { return display_.Installed(); }
  bool Graphics() const override { return display_.Graphics(); }
  int Columns() const override { return display_.Columns(); }
  int Rows() const override { return display_.Rows(); }
  kit::Painter& Paint() override { return display_.Paint(); }
  void Present() override { display_.Present(); }
  bool Poll(kit::RawInput& out, int timeout_ms) override { return display_.Poll(out, timeout_ms); }
  void Beep(int hz, int ms) override { display_.Beep(hz, ms); }
  void SetDocumentName(std::string_view name) override { display_.SetDocumentName(name); }

 private:
  kit::Display& display_;
};

}  // namespace tw::test
