#include "screen/board_fit.h"

#include <gtest/gtest.h>

namespace gulpo {
namespace {

constexpr PixelSize kLayout{384, 525};

struct FitCase {
  PixelSize area;
  int scale;
  int x;
  int y;
};

TEST(BoardFit, LargestWholeMultipleThatFitsCentred) {
  const FitCase cases[] = {
      {{384, 525}, 1, 0, 0},                                   // exactly the window
      {{1024, 768}, 1, 320, 121},                              // 2 times would need 1050 rows
      {{1920, 1080}, 2, 576, 15},  {{1920, 1050}, 2, 576, 0},  // fits to the row
      {{1920, 1049}, 1, 768, 262},  // one row short of 2 times; odd rest: the extra row below
      {{767, 2000}, 1, 191, 737},   // one column short of 2 times
      {{3840, 2160}, 4, 1152, 30}, {{7680, 4320}, 8, 2304, 60},
      {{2560, 1600}, 3, 704, 12},  {{385, 526}, 1, 0, 0},  // a rest of one pixel goes right and below
      {{200, 300}, 1, 0, 0},                               // smaller than the board: its corner, never below 1
      {{0, 0}, 1, 0, 0},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area.w << "x" << c.area.h);
    const BoardPlacement p = fitBoard(kLayout, c.area);
    EXPECT_EQ(p.scale, c.scale);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    // Black around: the board never reaches past the area it fits.
    if (c.area.w >= kLayout.w && c.area.h >= kLayout.h) {
      EXPECT_LE(p.x + kLayout.w * p.scale, c.area.w);
      EXPECT_LE(p.y + kLayout.h * p.scale, c.area.h);
    }
  }
}

}  // namespace
}  // namespace gulpo
