// The terminal display's screen: the terminal the program was started in. Presents a cell
// grid through the frame writer (code page 437 shown as UTF-8, roles as colours), reads
// keys and the mouse through ncursesw, takes the signals that concern the screen, and
// gives the terminal back as it found it on every way out.
//
// Ctrl+C stays a signal (cbreak keeps ISIG), so it is caught like SIGTERM and SIGHUP: the
// handler only wakes Poll, which then returns Interrupt. One screen at a time per process.
#pragma once

#include <memory>
#include <string>

#include "ui/kit/cell_grid.hpp"
#include "ui/kit/raw_input.hpp"

struct screen;  // ncurses' SCREEN

namespace tw::kit {

class FrameWriter;
class TerminalPalette;

class TerminalScreen {
 public:
  static constexpr int kMinColumns = 80;
  static constexpr int kMinRows = 25;

  TerminalScreen();
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // False, with the terminal untouched, when standard input or output is not a terminal,
  // ncurses cannot start on it, or another TerminalScreen has it.
  bool Start();
  // Gives the terminal back; does nothing when not started.
  void Stop();

  // The terminal's size in cells (0 when not started).
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  // Shows the frame, sending only the cells that changed. On a terminal smaller than
  // kMinColumns x kMinRows a notice with both sizes is shown instead.
  void Present(const CellGrid& frame);
  void SetCursor(int column, int row, bool visible);

  // Waits up to timeout_ms (forever when negative) for input; false when none came. Keys
  // and clicks that arrive while the size notice shows are discarded.
  bool Poll(RawInput& out, int timeout_ms);

  void Bell();

 private:
  bool TooSmall() const { return columns_ < kMinColumns || rows_ < kMinRows; }
  std::string SizeNotice();  // the bytes of the notice, in place of a frame
  void LeaveToWriter();
  std::string InputModes() const;
  void PrepareInput();
  void UpdateSize();
  void UpdateLeaveSequence();
  void Reenter();
  void TakeSignals();
  bool TakePending(RawInput& out);
  bool ReadInput(RawInput& out);
  bool ReadAfterEscape(RawInput& out);

  ::screen* screen_ = nullptr;
  std::unique_ptr<TerminalPalette> palette_;
  std::unique_ptr<FrameWriter> writer_;
  int columns_ = 0;
  int rows_ = 0;
  int cursor_column_ = 0;
  int cursor_row_ = 0;
  bool cursor_visible_ = false;
  unsigned pending_ = 0;      // RawInput types waiting to be delivered, one bit each
  bool input_ready_ = false;  // keypad and mouse switched on
};

}  // namespace tw::kit
