// A screen of character cells: what the terminal and headless displays paint into and what
// the terminal display compares against its last frame to send only the changed cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/color_role.hpp"

namespace tw::kit {

struct Cell {
  std::uint8_t ch = ' ';  // code page 437
  Role role = Role::kDesktop;
  bool operator==(const Cell&) const = default;
};

class CellGrid {
 public:
  CellGrid() = default;
  CellGrid(int columns, int rows) { Resize(columns, rows); }

  void Resize(int columns, int rows);
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  bool Contains(int column, int row) const {
    return column >= 0 && row >= 0 && column < columns_ && row < rows_;
  }

  // Reading outside the grid gives a blank desktop cell; writing outside it does nothing,
  // so nothing a window draws can reach past the screen.
  Cell At(int column, int row) const {
    return Contains(column, row) ? cells_[Index(column, row)] : Cell{};
  }
  void Put(int column, int row, std::uint8_t ch, Role role) {
    if (Contains(column, row)) cells_[Index(column, row)] = Cell{ch, role};
  }
  void SetRole(int column, int row, Role role);
  // Writes the text from (column,row) to the right, clipped at the screen edge.
  void Text(int column, int row, std::string_view cp437, Role role);
  void Fill(int left, int top, int width, int height, std::uint8_t ch, Role role);

  // The characters of one row as code page 437 bytes (for tests and captures).
  std::string RowText(int row) const;

  bool operator==(const CellGrid&) const = default;

 private:
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }

  int columns_ = 0;
  int rows_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace tw::kit
