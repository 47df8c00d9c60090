/*
 * Keeps the painter's grid the size of the terminal, but never below the screen's minimum, and
 * hands the grid and the painter's cursor to TerminalScreen to show. Every call but FitGrid does
 * nothing when the screen could not be started.
 */
#include "ui/kit/terminal/terminal_display.hpp"

#include <algorithm>

namespace tw::kit {

TerminalDisplay::TerminalDisplay()
    : grid_(TerminalScreen::kMinColumns, TerminalScreen::kMinRows), painter_(grid_) {
  installed_ = screen_.Start();
  if (installed_) FitGrid();
}

TerminalDisplay::~TerminalDisplay() {
  screen_.Stop();
}

void TerminalDisplay::FitGrid() {
  const int columns = std::max(screen_.Columns(), TerminalScreen::kMinColumns);
  const int rows = std::max(screen_.Rows(), TerminalScreen::kMinRows);
  if (columns != grid_.Columns() || rows != grid_.Rows()) grid_.Resize(columns, rows);
  painter_.ClipToScreen();
}

void TerminalDisplay::Present() {
  if (!installed_) return;
  // The cursor is stored first because the screen sends it in the same write as the frame that
  // follows.
  screen_.SetCursor(painter_.cursor_column(), painter_.cursor_row(), painter_.cursor_visible());
  screen_.Present(grid_);
}

bool TerminalDisplay::Poll(RawInput& out, int timeout_ms) {
  if (!installed_ || !screen_.Poll(out, timeout_ms)) return false;
  if (out.type == RawInput::Type::kResize) FitGrid();
  return true;
}

void TerminalDisplay::Beep(int frequency_hz, int /*milliseconds*/) {
  if (installed_ && frequency_hz > 0) screen_.Bell();
}

}  // namespace tw::kit
