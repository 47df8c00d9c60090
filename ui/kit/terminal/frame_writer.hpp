// The bytes that take a terminal from the frame it shows to the next one: only the cells
// that changed, each change of colour or attribute sent once, the cursor placed last, all
// of it one string so that a frame goes out in one write. The capabilities are the
// terminal's terminfo strings; the writer only formats the ones with parameters.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/kit/cell_grid.hpp"
#include "ui/kit/color_role.hpp"

namespace tw::kit {

// Terminfo strings of the terminal; null where it has none.
struct TerminalCapabilities {
  const char* cup = nullptr;    // move the cursor
  const char* clear = nullptr;  // clear the screen
  const char* sgr0 = nullptr;   // attributes and colours off
  const char* setaf = nullptr;  // foreground colour
  const char* setab = nullptr;  // background colour
  const char* bold = nullptr;
  const char* dim = nullptr;
  const char* rev = nullptr;
  const char* smul = nullptr;   // underline
  const char* civis = nullptr;  // cursor hidden
  const char* cnorm = nullptr;  // cursor shown
  const char* rmam = nullptr;   // automatic margins off
  const char* smam = nullptr;   // and on again
  const char* ech = nullptr;    // erase characters from the cursor on
  const char* el = nullptr;     // clear to the end of the line
  // am without xenl: a character in the last column of the last row scrolls the screen.
  bool last_cell_scrolls = false;
  // bce: erasing fills with the current background colour (else with the terminal's own,
  // and ech and el cannot stand for blank cells of a colour).
  bool erases_in_colour = false;
};

// How a role looks on this terminal: colours (-1: the terminal's own) and attributes.
struct CellLook {
  short fg = -1;
  short bg = -1;
  bool bold = false;
  bool dim = false;
  bool reverse = false;
  bool underline = false;
  bool operator==(const CellLook&) const = default;
};
using RoleLooks = std::array<CellLook, static_cast<std::size_t>(Role::kCount)>;

class FrameWriter {
 public:
  FrameWriter(const TerminalCapabilities& capabilities, const RoleLooks& looks);

  // Forgets what the terminal shows (it was cleared, resized or given back): the next
  // frame clears the screen and is sent whole.
  void Invalidate() { whole_ = true; }

  // The bytes for the frame, code page 437 sent as UTF-8, and for the cursor: shown at
  // (column, row) when visible, hidden otherwise.
  std::string Frame(const CellGrid& frame, int cursor_column, int cursor_row, bool cursor_visible);

 private:
  void MoveTo(std::string& out, const CellGrid& frame, int column, int row);
  void Style(std::string& out, const CellLook& look);
  // The bytes that take the terminal from one look (unknown when null) to another.
  std::string StyleChange(const CellLook* from, const CellLook& look);
  // Where the cells from (column,row) on are better sent after the rest of the frame: the
  // end of their run of changes, or `column` when they go now.
  int LaterTail(const CellGrid& frame, int column, int row, bool whole);
  void Cell(std::string& out, const CellGrid& frame, int column, int row);
  // Erases the changed blank cells from (column,row) on in one go where that is shorter
  // than sending them; answers how many cells it took care of (0: none).
  int EraseRun(std::string& out, const CellGrid& frame, int column, int row, bool whole);
  const CellLook& LookOf(Role role) const { return looks_[static_cast<std::size_t>(role)]; }
  // setaf or setab for a colour, formatted once.
  const std::string& Colour(bool foreground, short colour);

  TerminalCapabilities caps_;
  RoleLooks looks_;
  // Each code page 437 character as UTF-8, encoded once.
  struct Utf8Glyph {
    char bytes[4];
    std::uint8_t size;
  };
  std::array<Utf8Glyph, 256> glyphs_{};
  std::array<std::array<std::string, 256>, 2> colours_;
  CellGrid shown_;
  bool whole_ = true;
  // What the terminal is known to be in; unknown after Invalidate.
  bool style_known_ = false;
  CellLook style_;
  bool cursor_known_ = false;
  int cursor_column_ = 0;
  int cursor_row_ = 0;
  int cursor_shown_ = -1;  // -1 unknown, 0 hidden, 1 visible
};

}  // namespace tw::kit
