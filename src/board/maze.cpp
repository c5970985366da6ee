/*
 * Builds the cell of every fixed tile from the text map, on first use. buildTiles walks the map in
 * reading order and numbers solid walls and dots as it meets them. Decorative cells come from a
 * fixed table, and the portals from the 'T' cells. Every count is then checked against the header
 * constants, so an edited map that no longer matches throws instead of leaving cells at zero.
 */
#include "board/maze.h"

#include <stdexcept>

namespace gulpo {

// clang-format off
const std::array<std::string_view, kRows> kMazeMap{{
    "###################",
    "#oooooooo#oooooooo#",
    "#o##o###o#o###o##o#",
    "#o##o###o#o###o##o#",
    "#ooooooooooooooooo#",
    "#o##o#o#####o#o##o#",
    "#oooo#ooo#ooo#oooo#",
    "####o###o#o###o####",
    "#ww#o#ooooooo#o#ww#",
    "####o#o##.##o#o####",
    "T...ooo#...#ooo...T",
    "####o#o#...#o#o####",
    "#ww#o#o#####o#o#ww#",
    "####o#ooooooo#o####",
    "#oooooo#####oooooo#",
    "#o####ooo#ooo####o#",
    "#ooo####o#o####ooo#",
    "###oooooo.oooooo###",
    "#ooo#o#######o#ooo#",
    "#o###oooo#oooo###o#",
    "#o######o#o######o#",
    "#ooooooooooooooooo#",
    "###################",
}};
// clang-format on

namespace {

// The decorative tiles carry fixed indices, 229 upward, in this order.
constexpr std::array<Cell, kDecorativeWalls> kDecorativeCells{
    {{5100, 3600}, {4800, 3600}, {600, 3600}, {300, 3600}, {600, 2400}, {300, 2400}, {5100, 2400}, {4800, 2400}}};

MazeTiles buildTiles() {
  MazeTiles tiles{};
  tiles.decorative = kDecorativeCells;
  int solid = 0;
  int dots = 0;
  int decorative = 0;
  int portals = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      const Cell cell{col * kTile, row * kTile};
      switch (kMazeMap[static_cast<size_t>(row)][static_cast<size_t>(col)]) {
        // at() throws std::out_of_range as soon as the map holds more tiles of a kind than the
        // array has room for, before the count check below is reached.
        case '#': tiles.solid.at(static_cast<size_t>(solid++)) = cell; break;
        case 'o': tiles.dots.at(static_cast<size_t>(dots++)) = cell; break;
        // 'w' cells are only counted; their positions come from kDecorativeCells.
        case 'w': ++decorative; break;
        case 'T':
          (col == 0 ? tiles.leftPortal : tiles.rightPortal) = cell;
          ++portals;
          break;
        default: break;
      }
    }
  }
  if (solid != kSolidWalls || dots != kDots || decorative != kDecorativeWalls || portals != 2) {
    throw std::logic_error("maze map does not match its tile counts");
  }
  return tiles;
}

}  // namespace

const MazeTiles& mazeTiles() {
  static const MazeTiles tiles = buildTiles();
  return tiles;
}

}  // namespace gulpo
