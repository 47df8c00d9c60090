#include "ui/kit/cell_grid.hpp"

#include <algorithm>
#include <string>

namespace tw::kit {

void CellGrid::Resize(int columns, int rows) {
  columns_ = std::max(columns, 0);
  rows_ = std::max(rows, 0);
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), Cell{});
}

Cell CellGrid::At(int column, int row) const {
  if (!Contains(column, row)) return Cell{};
  return cells_[static_cast<std::size_t>(row) * columns_ + column];
}

void CellGrid::Put(int column, int row, std::uint8_t ch, Role role) {
  if (!Contains(column, row)) return;
  cells_[static_cast<std::size_t>(row) * columns_ + column] = Cell{ch, role};
}

void CellGrid::SetRole(int column, int row, Role role) {
  if (!Contains(column, row)) return;
  cells_[static_cast<std::size_t>(row) * columns_ + column].role = role;
}

void CellGrid::Text(int column, int row, std::string_view cp437, Role role) {
  for (std::size_t i = 0; i < cp437.size(); ++i)
    Put(column + static_cast<int>(i), row, static_cast<std::uint8_t>(cp437[i]), role);
}

void CellGrid::Fill(int left, int top, int width, int height, std::uint8_t ch, Role role) {
  for (int r = top; r < top + height; ++r)
    for (int c = left; c < left + width; ++c) Put(c, r, ch, role);
}

std::string CellGrid::RowText(int row) const {
  std::string text;
  for (int c = 0; c < columns_; ++c) text.push_back(static_cast<char>(At(c, row).ch));
  return text;
}

}  // namespace tw::kit
