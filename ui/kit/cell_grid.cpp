/*
 * Keeps the cells in one row-major vector of columns times rows and clips every write, so callers
 * may pass coordinates that lie off the grid.
 */
#include "ui/kit/cell_grid.hpp"

#include <algorithm>
#include <string>

namespace tw::kit {

void CellGrid::Resize(int columns, int rows) {
  // A negative size becomes 0, giving an empty grid; every cell is reset to a blank desktop cell,
  // so resizing discards the old contents.
  columns_ = std::max(columns, 0);
  rows_ = std::max(rows, 0);
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), Cell{});
}

void CellGrid::SetRole(int column, int row, Role role) {
  if (!Contains(column, row)) return;
  cells_[Index(column, row)].role = role;
}

void CellGrid::Text(int column, int row, std::string_view cp437, Role role) {
  // Each byte goes through Put, so characters past the right edge are dropped one by one.
  for (std::size_t i = 0; i < cp437.size(); ++i)
    Put(column + static_cast<int>(i), row, static_cast<std::uint8_t>(cp437[i]), role);
}

void CellGrid::Fill(int left, int top, int width, int height, std::uint8_t ch, Role role) {
  // Clamps the rectangle to the grid and fills each row as one contiguous range: left -2 and width
  // 5 on an 80-column grid fill columns 0 to 2.
  const int first_column = std::max(left, 0);
  const int last_column = std::min(left + width, columns_);  // one past
  if (first_column >= last_column) return;
  for (int r = std::max(top, 0); r < std::min(top + height, rows_); ++r)
    std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(Index(first_column, r)),
              cells_.begin() + static_cast<std::ptrdiff_t>(Index(last_column, r)), Cell{ch, role});
}

std::string CellGrid::RowText(int row) const {
  // A row outside the grid reads through At as blank cells, giving a string of spaces.
  std::string text;
  for (int c = 0; c < columns_; ++c) text.push_back(static_cast<char>(At(c, row).ch));
  return text;
}

}  // namespace tw::kit
