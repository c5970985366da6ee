/*
 * Checks the maze layout kMazeMap and where the window built from it places its tile images.
 * cellsOf gathers the (column, row) cells that hold one tile character, and the tests compare
 * those sets with fixed tile counts, the map's left-right mirror, the wall and dot image positions
 * of FrmGulpo at 300 twips per cell, a breadth-first search from the player's start, the cells
 * that must stay empty, and a rim that is open only on the tunnel row.
 */
#include <gtest/gtest.h>

#include <queue>
#include <set>
#include <utility>

#include "app/frm_gulpo.h"
#include "board/maze.h"

namespace gulpo {
namespace {

// Pairs are (column, row), matching Left / 300 and Top / 300 in the placement test, so the two
// sets can be compared directly.
std::set<std::pair<int, int>> cellsOf(char kind) {
  std::set<std::pair<int, int>> cells;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (kMazeMap[static_cast<size_t>(r)][static_cast<size_t>(c)] == kind) cells.emplace(c, r);
    }
  }
  return cells;
}

TEST(Board, MapHoldsEachKindOfTileInItsCount) {
  EXPECT_EQ(cellsOf('#').size(), 229u);
  EXPECT_EQ(cellsOf('w').size(), 8u);
  EXPECT_EQ(cellsOf('T').size(), 2u);
  EXPECT_EQ(cellsOf('o').size(), 184u);
  EXPECT_EQ(cellsOf('.').size(), 14u);
  for (const auto& row : kMazeMap) EXPECT_EQ(row.size(), 19u);
}

TEST(Board, MapIsItsOwnMirrorImage) {
  for (const auto& row : kMazeMap) {
    for (size_t c = 0; c < kColumns; ++c) EXPECT_EQ(row[c], row[kColumns - 1 - c]) << row;
  }
}

TEST(Board, TilesStandOnTheirCellsWithTheFixedIndices) {
  const FrmGulpo w(1);
  EXPECT_EQ(w.ui.imgWall(0).left, 0);
  EXPECT_EQ(w.ui.imgWall(0).top, 0);
  EXPECT_EQ(w.ui.imgDot(0).left, 300);
  EXPECT_EQ(w.ui.imgDot(0).top, 300);
  // Indices 229 to 236 follow the 229 solid walls counted for '#'. For example, 229 at Left 5100,
  // Top 3600 is column 17, row 12. Images 500 and 501 sit on the two edge cells of row 10.
  const std::pair<int, std::pair<int, int>> decorative[] = {
      {229, {5100, 3600}}, {230, {4800, 3600}}, {231, {600, 3600}},  {232, {300, 3600}},
      {233, {600, 2400}},  {234, {300, 2400}},  {235, {5100, 2400}}, {236, {4800, 2400}}};
  for (const auto& [index, pos] : decorative) {
    EXPECT_EQ(w.ui.imgWall(index).left, pos.first) << index;
    EXPECT_EQ(w.ui.imgWall(index).top, pos.second) << index;
  }
  EXPECT_EQ(w.ui.imgWall(500).left, 0);
  EXPECT_EQ(w.ui.imgWall(500).top, 3000);
  EXPECT_EQ(w.ui.imgWall(501).left, 5400);
  EXPECT_EQ(w.ui.imgWall(501).top, 3000);

  std::set<std::pair<int, int>> solid, dots;
  // Dividing by 300 gives the cell, so Left 300, Top 300 is (1, 1). Two images on one cell would
  // collapse into a single set entry and make the comparison fail.
  for (int i = 0; i < kSolidWalls; ++i) solid.emplace(w.ui.imgWall(i).left / 300, w.ui.imgWall(i).top / 300);
  for (int i = 0; i < kDots; ++i) dots.emplace(w.ui.imgDot(i).left / 300, w.ui.imgDot(i).top / 300);
  EXPECT_EQ(solid, cellsOf('#'));
  EXPECT_EQ(dots, cellsOf('o'));
}

TEST(Board, EveryDotIsReachableFromThePlayersStart) {
  // Open cells, dots and the portals are passable; the tunnel wraps row 10.
  std::set<std::pair<int, int>> seen{{9, 17}};
  std::queue<std::pair<int, int>> todo;
  todo.emplace(9, 17);
  while (!todo.empty()) {
    const auto [c, r] = todo.front();
    todo.pop();
    // Columns wrap, so stepping left from (0, 10) reaches (kColumns - 1, 10) as the tunnel does.
    // Rows do not wrap, and the bounds check below drops rows outside the map.
    const std::pair<int, int> next[] = {
        {(c + 1) % kColumns, r}, {(c + kColumns - 1) % kColumns, r}, {c, r + 1}, {c, r - 1}};
    for (const auto& [nc, nr] : next) {
      if (nr < 0 || nr >= kRows) continue;
      const char kind = kMazeMap[static_cast<size_t>(nr)][static_cast<size_t>(nc)];
      // emplace reports true only for a cell not seen before, so each passable cell is queued at
      // most once and the search ends.
      if ((kind == 'o' || kind == '.' || kind == 'T') && seen.emplace(nc, nr).second) todo.emplace(nc, nr);
    }
  }
  for (const auto& dot : cellsOf('o')) EXPECT_TRUE(seen.count(dot)) << dot.first << "," << dot.second;
}

TEST(Board, NoDotWhereTheGameNeverSends) {
  const std::pair<int, int> empty[] = {{9, 17},                                                    // player's start
                                       {8, 10}, {9, 10}, {10, 10}, {8, 11},  {9, 11},  {10, 11},   // house
                                       {9, 9},                                                     // door
                                       {1, 10}, {2, 10}, {3, 10},  {15, 10}, {16, 10}, {17, 10}};  // tunnel
  for (const auto& [c, r] : empty)
    EXPECT_EQ(kMazeMap[static_cast<size_t>(r)][static_cast<size_t>(c)], '.') << c << "," << r;
}

TEST(Board, OnlyTheTunnelRowHasAGapInTheRim) {
  for (int r = 0; r < kRows; ++r) {
    // A row counts as open if either its first or its last cell is not '#'.
    const bool gap =
        kMazeMap[static_cast<size_t>(r)][0] != '#' || kMazeMap[static_cast<size_t>(r)][kColumns - 1] != '#';
    EXPECT_EQ(gap, r == 10) << r;
  }
  // Rows 0 and 22 must be solid across all 19 columns.
  EXPECT_EQ(kMazeMap[0], std::string(19, '#'));
  EXPECT_EQ(kMazeMap[22], std::string(19, '#'));
}

}  // namespace
}  // namespace gulpo
