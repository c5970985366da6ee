// The fixed tiles by cell, so that the tile questions are answered in a few
// steps instead of a scan over every tile. The tiles never move, so the grid
// is built once and gives exactly the answers of a scan over the tile arrays,
// for any position, on the board or off it.
#pragma once

#include <array>
#include <cstdint>

#include "board/maze.h"
#include "board/tile_questions.h"

namespace gulpo {

class TileGrid final : public TileQuestions {
 public:
  explicit TileGrid(const MazeTiles& tiles);

  bool anySolidWall(Span lefts, Span tops) const override;
  int dotAt(int64_t left, int64_t top) const override;

  // Whether a solid wall tile stands on this cell of the board; false for a
  // cell off the board.
  bool solidAt(int64_t column, int64_t row) const {
    return column >= 0 && column < kColumns && row >= 0 && row < kRows &&
           (solidColumns_[static_cast<size_t>(row)] >> column & 1u) != 0;
  }

 private:
  // Each row's solid walls as bits, column c at bit c: a span of columns is
  // then looked at in one step per row.
  static_assert(kColumns < 32);
  std::array<uint32_t, kRows> solidColumns_{};
  std::array<std::array<int16_t, kColumns>, kRows> dot_{};
};

// The grid of the maze, built on first use.
const TileGrid& tileGrid();

}  // namespace gulpo
