// The program's own 80x25 text screen: what the PC keeps in video memory.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCells = kScreenColumns * kScreenRows;

// One screen cell: a code page 437 character and an attribute (fg + 16 x bg).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend constexpr bool operator==(Cell, Cell) = default;
};

enum class CursorShape : std::uint8_t { kNormal, kBlock, kHidden };

struct ScreenBuffer {
  std::array<Cell, kScreenCells> cells{};
  // Absolute cursor position, column 1..80 and row 1..25.
  int cursor_column = 1;
  int cursor_row = 1;
  CursorShape cursor_shape = CursorShape::kNormal;

  static constexpr int Index(int column, int row) {
    return (row - 1) * kScreenColumns + (column - 1);
  }
  Cell& at(int column, int row) { return cells[Index(column, row)]; }
  const Cell& at(int column, int row) const { return cells[Index(column, row)]; }
  friend bool operator==(const ScreenBuffer&, const ScreenBuffer&) = default;
};

}  // namespace platform
