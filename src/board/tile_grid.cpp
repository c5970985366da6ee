#include "board/tile_grid.h"

#include <algorithm>

namespace gulpo {

namespace {

constexpr int64_t kCell = kTile;

// The cell numbers, within 0 to count - 1, whose coordinate lies within span.
// Clamped to the board first, so that the divisions work on small unsigned values.
struct Cells {
  int first;
  int last;  // below first when no cell lies within span
};
[[gnu::always_inline]] inline Cells cellsWithin(Span span, int count) {
  const int64_t low = std::max<int64_t>(span.low, 0);
  const int64_t high = std::min<int64_t>(span.high, (count - 1) * kCell);
  if (low > high) return {1, 0};
  return {static_cast<int>((static_cast<uint32_t>(low) + kCell - 1) / kCell),
          static_cast<int>(static_cast<uint32_t>(high) / kCell)};
}

// The cell number of a coordinate that is exactly on a cell of the board, else -1.
int cellAt(int64_t at, int count) {
  if (at < 0 || at % kCell != 0 || at / kCell >= count) return -1;
  return static_cast<int>(at / kCell);
}

}  // namespace

TileGrid::TileGrid(const MazeTiles& tiles) {
  for (auto& row : dot_) row.fill(-1);
  for (const Cell& c : tiles.solid) solidColumns_[static_cast<size_t>(c.top / kCell)] |= 1u << (c.left / kCell);
  for (size_t i = 0; i < kDots; ++i) {
    dot_[static_cast<size_t>(tiles.dots[i].top / kCell)][static_cast<size_t>(tiles.dots[i].left / kCell)] =
        static_cast<int16_t>(i);
  }
}

bool TileGrid::anySolidWall(Span lefts, Span tops) const {
  const Cells columns = cellsWithin(lefts, kColumns);
  if (columns.first > columns.last) return false;
  const uint32_t within = (2u << columns.last) - (1u << columns.first);  // bits first to last
  const Cells rows = cellsWithin(tops, kRows);
  for (int row = rows.first; row <= rows.last; ++row) {
    if ((solidColumns_[static_cast<size_t>(row)] & within) != 0) return true;
  }
  return false;
}

int TileGrid::dotAt(int64_t left, int64_t top) const {
  const int column = cellAt(left, kColumns);
  const int row = cellAt(top, kRows);
  return column < 0 || row < 0 ? -1 : dot_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

const TileGrid& tileGrid() {
  static const TileGrid grid(mazeTiles());
  return grid;
}

}  // namespace gulpo
