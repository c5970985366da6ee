// The fixed maze: which tile stands on which cell, and the index of every tile.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/ghoul_count.h"

namespace gulpo {

struct Cell {
  int32_t left;
  int32_t top;
};

inline constexpr int kColumns = 19;
inline constexpr int kRows = 23;

// Every tile is a square this many twips wide and stands on a multiple of it
// on both axes; it is also the distance at which two actors touch.
inline constexpr int32_t kTile = 300;
// The last tile position on each axis: the board's right and bottom rows.
inline constexpr int32_t kLastLeft = (kColumns - 1) * kTile;  // 5400
inline constexpr int32_t kLastTop = (kRows - 1) * kTile;      // 6600

// One string per row: '#' solid wall, 'w' decorative wall, 'T' tunnel portal,
// 'o' dot, '.' no tile. Mirror-symmetric about column 9.
extern const std::array<std::string_view, kRows> kMazeMap;

inline constexpr int kSolidWalls = 229;       // imgWall(0) .. imgWall(228)
inline constexpr int kFirstDecorative = 229;  // imgWall(229) .. imgWall(236)
inline constexpr int kLastDecorative = 236;
inline constexpr int kLeftPortal = 500;   // imgWall(500)
inline constexpr int kRightPortal = 501;  // imgWall(501)
inline constexpr int kDots = 184;         // imgDot(0) .. imgDot(183)

// How many decorative wall tiles there are: 8.
inline constexpr int kDecorativeWalls = kLastDecorative - kFirstDecorative + 1;

// Cells of the tiles by index. Solid walls and dots are numbered in reading
// order of the map, which puts imgWall(0) at 0,0 and imgDot(0) at 300,300,
// the tiles whose pictures every other tile copies at start-up.
struct MazeTiles {
  std::array<Cell, kSolidWalls> solid;
  std::array<Cell, kDecorativeWalls> decorative;
  Cell leftPortal;
  Cell rightPortal;
  std::array<Cell, kDots> dots;
};

const MazeTiles& mazeTiles();

// Start positions of the actors, in twips.
inline constexpr Cell kPlayerStart{2700, 5100};
// The ghouls start in the house, one to a tile: 1 and 2 in its top corners,
// 3 and 4 in its bottom corners, a fifth between those two.
inline constexpr std::array<Cell, kGhoulCount> kGhoulStart =
    firstGhouls(std::to_array<Cell>({{2400, 3000}, {3000, 3000}, {2400, 3300}, {3000, 3300}, {2700, 3300}}));

}  // namespace gulpo
