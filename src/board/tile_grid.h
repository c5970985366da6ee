// The fixed tiles by cell, so that a handler asks "is there a solid wall
// tile here?" or "which dot is here?" in a few steps instead of scanning every
// tile. The tiles never move, so the grid is built once and gives exactly the
// answers of a scan over the tile arrays, for any position, on the board or off it.
#pragma once

#include <array>
#include <cstdint>

#include "board/maze.h"

namespace gulpo {

// Twips from low to high, both ends included; empty when low > high.
struct Span {
  int64_t low;
  int64_t high;
};

// One coordinate, as a span.
constexpr Span exactly(int64_t at) { return {at, at}; }
// Everything within `distance` of `centre`, both ends included.
constexpr Span around(int64_t centre, int64_t distance) { return {centre - distance, centre + distance}; }

class TileGrid {
 public:
  explicit TileGrid(const MazeTiles& tiles);

  // Whether a solid wall tile (imgWall(0) to imgWall(228)) has its Left within
  // lefts and its Top within tops.
  bool anySolidWall(Span lefts, Span tops) const;
  // The index of the dot tile whose Left and Top are exactly these, or -1.
  int dotAt(int64_t left, int64_t top) const;

 private:
  std::array<std::array<bool, kColumns>, kRows> solid_{};
  std::array<std::array<int16_t, kColumns>, kRows> dot_{};
};

// The grid of the maze, built on first use.
const TileGrid& tileGrid();

}  // namespace gulpo
