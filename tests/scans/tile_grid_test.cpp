#include "board/tile_grid.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gulpo::test {
namespace {

bool linearAnySolidWall(Span lefts, Span tops) {
  for (const Cell& c : mazeTiles().solid) {
    if (lefts.low <= c.left && c.left <= lefts.high && tops.low <= c.top && c.top <= tops.high) return true;
  }
  return false;
}

int linearDotAt(int64_t left, int64_t top) {
  for (int i = 0; i < kDots; ++i) {
    if (mazeTiles().dots[static_cast<size_t>(i)].left == left && mazeTiles().dots[static_cast<size_t>(i)].top == top) return i;
  }
  return -1;
}

// Span ends around every cell edge of the board and beyond it, with the
// widths the handlers use (a point, a step to a tile ahead, half a tile and
// the 299-twip reach either side) and wider ones.
TEST(TileGrid, AnySolidWallAgreesWithAScanOfEveryTile) {
  const int64_t widths[] = {0, 1, 290, 299, 300, 301, 598, 599, 600, 5000, -1};
  uint64_t s = 12345;
  auto next = [&s] { return (s = s * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
  for (int i = 0; i < 200'000; ++i) {
    const int64_t left = static_cast<int64_t>(next() % 7200) - 900;
    const int64_t top = static_cast<int64_t>(next() % 8400) - 900;
    const Span lefts{left, left + widths[next() % std::size(widths)]};
    const Span tops{top, top + widths[next() % std::size(widths)]};
    ASSERT_EQ(tileGrid().anySolidWall(lefts, tops), linearAnySolidWall(lefts, tops))
        << lefts.low << ".." << lefts.high << " x " << tops.low << ".." << tops.high;
  }
  const Span everything{-1'000'000, 1'000'000};
  const Span farOff{-1'000'600, -1'000'000};
  EXPECT_TRUE(tileGrid().anySolidWall(everything, everything));
  EXPECT_FALSE(tileGrid().anySolidWall(farOff, everything));
  EXPECT_FALSE(tileGrid().anySolidWall(everything, {7000, 1'000'000}));
}

TEST(TileGrid, DotAtFindsEachDotOnlyAtItsExactPosition) {
  for (int64_t top = -600; top <= 7200; top += 10) {
    for (int64_t left = -600; left <= 6000; left += 10) {
      ASSERT_EQ(tileGrid().dotAt(left, top), linearDotAt(left, top)) << left << "," << top;
    }
  }
  for (int i = 0; i < kDots; ++i) {
    const Cell c = mazeTiles().dots[static_cast<size_t>(i)];
    EXPECT_EQ(tileGrid().dotAt(c.left, c.top), i);
    EXPECT_EQ(tileGrid().dotAt(c.left + 1, c.top), -1);
    EXPECT_EQ(tileGrid().dotAt(c.left, c.top - 1), -1);
    EXPECT_EQ(tileGrid().dotAt(c.left + 300 * kColumns, c.top), -1);  // one board-width to the right
  }
}

}  // namespace
}  // namespace gulpo::test
