// A display without a screen: an in-memory cell grid, scripted input and recorded tones.
// Every UI test drives the kit through it, in the text or the graphics layout.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/kit/cell_grid.hpp"
#include "ui/kit/cell_painter.hpp"
#include "ui/kit/display.hpp"

namespace tw::kit {

struct Tone {
  int frequency_hz;
  int milliseconds;
  bool operator==(const Tone&) const = default;
};

class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(int columns = 80, int rows = 25, bool graphics = false);

  bool Installed() const override { return true; }
  bool Graphics() const override { return graphics_; }
  int Columns() const override { return painted_.Columns(); }
  int Rows() const override { return painted_.Rows(); }
  Painter& Paint() override { return painter_; }
  void Present() override;
  bool Poll(RawInput& out, int timeout_ms) override;
  void Beep(int frequency_hz, int milliseconds) override {
    tones_.push_back({frequency_hz, milliseconds});
  }
  void SetDocumentName(std::string_view name) override { document_name_ = name; }

  // Script of input, delivered in order by Poll.
  void PressKey(Key key, std::uint8_t modifiers = 0);
  void TypeChar(char ch, std::uint8_t modifiers = 0);
  void Type(std::string_view cp437);
  void Alt(char letter);
  void Mouse(MouseAction action, int column, int row, std::uint8_t button = 1);
  void Click(int column, int row);  // press and release of the left button
  void ResizeTo(int columns, int rows);
  void Interrupt();
  void Script(const RawInput& input) { script_.push_back(input); }
  bool ScriptEmpty() const { return script_.empty(); }

  // What the last Present showed, and how many cells it changed.
  const CellGrid& Screen() const { return shown_; }
  int LastChangedCells() const { return last_changed_; }
  int Presents() const { return presents_; }
  bool CursorVisible() const { return painter_.cursor_visible(); }
  int CursorColumn() const { return painter_.cursor_column(); }
  int CursorRow() const { return painter_.cursor_row(); }
  const std::vector<Tone>& Tones() const { return tones_; }
  // The name last given for a desktop window's title.
  const std::string& DocumentName() const { return document_name_; }
  // Whether any frame presented so far held the text: windows that came and went inside
  // one run of the program (a modal box answered by scripted keys) leave it here.
  bool EverShowed(std::string_view text) const;
  // The last such frame, one row of code page 437 cells per line; empty when none held it.
  std::string LastFrameShowing(std::string_view text) const;
  // True once a blocking wait found the script empty for good (see Poll).
  bool Starved() const { return starved_; }

 private:
  bool graphics_;
  CellGrid painted_;
  CellGrid shown_;
  CellPainter painter_;
  std::deque<RawInput> script_;
  std::deque<std::pair<int, int>> sizes_;  // sizes of the scripted resizes, in order
  std::vector<Tone> tones_;
  std::string document_name_;
  std::vector<std::string> history_;  // the text of every frame that changed something
  int presents_ = 0;
  int last_changed_ = 0;
  int empty_waits_ = 0;
  bool starved_ = false;
};

}  // namespace tw::kit
