/*
 * Checks the player's eight pictures: a shaded ball facing right, left, up or down, with the mouth
 * open (On) or closed (Off). The right-facing pair is checked in detail: size, rim and core
 * colours, shading, the closed mouth line, the eye and the open wedge. The other six must be that
 * pair mirrored or turned, so they carry the same details. Failure messages name the picture
 * through holderName.
 */
#include <gtest/gtest.h>

#include <functional>

#include "art/pictures.h"
#include "pixels.h"
#include "ui/controls.h"

namespace gulpo::art_test {
namespace {

constexpr Rgba kRim = rgb(0xAD9408);
constexpr Rgba kCore = rgb(0xFFF718);
constexpr Rgba kDark = rgb(0x101000);
constexpr int kSize = 22;

const Bitmap& closed() { return art::picture(Picture::RightOff); }
const Bitmap& open() { return art::picture(Picture::RightOn); }

bool isDark(const Bitmap& b, int x, int y) { return b.at(x, y) == kDark; }

TEST(ArtPlayer, EveryPictureIsTwentyTwoSquareWithTransparentCorners) {
  for (Picture p : {Picture::UpOn, Picture::UpOff, Picture::DownOn, Picture::DownOff, Picture::LeftOn, Picture::LeftOff,
                    Picture::RightOn, Picture::RightOff}) {
    const Bitmap& b = art::picture(p);
    ASSERT_EQ(b.width, kSize) << holderName(p);
    ASSERT_EQ(b.height, kSize) << holderName(p);
    for (auto [x, y] :
         {std::pair{0, 0}, std::pair{21, 0}, std::pair{0, 21}, std::pair{21, 21}, std::pair{1, 1}, std::pair{20, 20}}) {
      EXPECT_TRUE(transparent(b, x, y)) << holderName(p) << " at " << x << "," << y;
    }
  }
}

TEST(ArtPlayer, BallFillsTheFrame) {
  // The closed ball touches all four edges of the frame.
  Box box = opaqueBox(closed());
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 21);
  EXPECT_EQ(box.bottom, 21);
}

TEST(ArtPlayer, DarkGoldRimAndBrightCentre) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Every edge pixel is rim colour, except row 12 from column 13, where the dark mouth line
      // reaches the edge.
      if (!onEdge(closed(), x, y) || (y == 12 && x >= 13)) continue;
      EXPECT_EQ(closed().at(x, y), kRim) << x << "," << y;
    }
  }
  // The four middle pixels, columns and rows 10 and 11, are the core colour.
  for (int y : {10, 11}) {
    for (int x : {10, 11}) EXPECT_EQ(closed().at(x, y), kCore) << x << "," << y;
  }
}

TEST(ArtPlayer, ShadingDarkensFromCentreToRim) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The dark mouth line and the eye are skipped; every other opaque pixel must lie between rim
      // and core.
      if (transparent(closed(), x, y) || isDark(closed(), x, y)) continue;
      EXPECT_TRUE(between(closed().at(x, y), kRim, kCore)) << x << "," << y;
    }
  }
  // Along the middle row toward the left, and up the middle column.
  for (int i = 10; i > 0; --i) {
    // i counts down from 10 to 1, so each step compares a pixel with the next one farther out;
    // brightness must never rise toward the rim.
    EXPECT_GE(brightness(closed().at(i, 10)), brightness(closed().at(i - 1, 10))) << "column " << i;
    EXPECT_GE(brightness(closed().at(10, i)), brightness(closed().at(10, i - 1))) << "row " << i;
  }
}

TEST(ArtPlayer, ClosedMouthIsOneLineFromRightOfCentreToTheEdge) {
  for (int x = 0; x < kSize; ++x) {
    // Row 12 is dark exactly from column 13 to 21, and the rows above and below it are not dark
    // there, so the line is one pixel thick.
    EXPECT_EQ(isDark(closed(), x, 12), x >= 13) << "13th row, column " << x;
    EXPECT_FALSE(x >= 13 && (isDark(closed(), x, 11) || isDark(closed(), x, 13))) << "line is thicker at " << x;
  }
}

struct EyeCase {
  Picture picture;
  int x;
  int y;
};

TEST(ArtPlayer, EyeIsAFivePixelPlus) {
  // The eye is at a different place in each picture: (16, 6) when closed and (12, 4) when open.
  const EyeCase cases[] = {
      {Picture::RightOff, 16, 6},  // 17th column, 7th row
      {Picture::RightOn, 12, 4},   // 13th column, 5th row
  };
  for (const EyeCase& c : cases) {
    const Bitmap& b = art::picture(c.picture);
    // The centre and its four neighbours are dark; the diagonals and the pixels two away are not.
    for (auto [dx, dy] : {std::pair{0, 0}, std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
      EXPECT_TRUE(isDark(b, c.x + dx, c.y + dy)) << holderName(c.picture) << " " << dx << "," << dy;
    }
    for (auto [dx, dy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{1, 1}, std::pair{2, 0},
                          std::pair{-2, 0}, std::pair{0, 2}, std::pair{0, -2}}) {
      EXPECT_FALSE(isDark(b, c.x + dx, c.y + dy)) << holderName(c.picture) << " " << dx << "," << dy;
    }
  }
}

TEST(ArtPlayer, OpenMouthHasNoDarkLine) {
  int dark = 0;
  // Exactly five dark pixels, the eye's plus, means the open picture has no mouth line at all.
  for (const Rgba& p : open().pixels) dark += p == kDark;
  EXPECT_EQ(dark, 5) << "only the eye is dark";
}

struct WedgeColumn {
  int x;
  int firstRow;
  int lastRow;
};

TEST(ArtPlayer, OpenMouthWedgeWidensTwoRowsEverySecondColumn) {
  // Columns pair up and each pair is two rows taller than the last: columns 13-14 cover rows
  // 11-12, 15-16 cover rows 10-13, and so on up to column 21 with rows 7-16.
  const WedgeColumn wedge[] = {
      {13, 11, 12}, {14, 11, 12}, {15, 10, 13}, {16, 10, 13}, {17, 9, 14},
      {18, 9, 14},  {19, 8, 15},  {20, 8, 15},  {21, 7, 16},
  };
  for (const WedgeColumn& w : wedge) {
    for (int y = w.firstRow; y <= w.lastRow; ++y) EXPECT_TRUE(transparent(open(), w.x, y)) << w.x << "," << y;
    // Next to the wedge the ball is whole (near the right edge it is only
    // as tall as the wedge).
    for (int y : {w.firstRow - 1, w.lastRow + 1}) {
      EXPECT_EQ(transparent(open(), w.x, y), transparent(closed(), w.x, y))
          << "next to the wedge at " << w.x << "," << y;
    }
  }
  // Rows 11 and 12 are opaque from column 1 to 12, so the wedge's point is at column 13.
  for (int x = 1; x < 13; ++x) {
    EXPECT_FALSE(transparent(open(), x, 11) || transparent(open(), x, 12)) << "left of the point, column " << x;
  }
}

// Apart from the mouth and the eye, the open and closed pictures are the same ball.
TEST(ArtPlayer, OpenAndClosedShareTheBall) {
  // A distance of at most 1 along the rows and columns covers exactly the eye's five-pixel plus.
  auto nearEye = [](int x, int y, int ex, int ey) { return std::abs(x - ex) + std::abs(y - ey) <= 1; };
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The pixels allowed to differ are skipped: the open wedge, both eye positions and the
      // closed mouth line.
      if (transparent(open(), x, y) || nearEye(x, y, 16, 6) || nearEye(x, y, 12, 4) || (y == 12 && x >= 13)) continue;
      EXPECT_EQ(open().at(x, y), closed().at(x, y)) << x << "," << y;
    }
  }
}

struct Turn {
  Picture turned;
  Picture right;
  const char* how;
  std::function<std::pair<int, int>(int, int)> sourceOf;  // where in the right-facing picture a pixel comes from
};

TEST(ArtPlayer, OtherHeadingsAreTheRightFacingPicturesTurnedOrMirrored) {
  // mirrored maps x to 21 - x; anticlockwise reads RightOn at (21 - y, x), so UpOn's (11, 0) comes
  // from (21, 11) in the open wedge.
  auto mirrored = [](int x, int y) { return std::pair{21 - x, y}; };
  auto anticlockwise = [](int x, int y) { return std::pair{21 - y, x}; };
  // clockwise reads (y, 21 - x), so DownOn's (10, 21) also comes from (21, 11).
  auto clockwise = [](int x, int y) { return std::pair{y, 21 - x}; };
  const Turn turns[] = {
      {Picture::LeftOn, Picture::RightOn, "mirrored", mirrored},
      {Picture::LeftOff, Picture::RightOff, "mirrored", mirrored},
      {Picture::UpOn, Picture::RightOn, "anticlockwise", anticlockwise},
      {Picture::UpOff, Picture::RightOff, "anticlockwise", anticlockwise},
      {Picture::DownOn, Picture::RightOn, "clockwise", clockwise},
      {Picture::DownOff, Picture::RightOff, "clockwise", clockwise},
  };
  for (const Turn& t : turns) {
    const Bitmap& turned = art::picture(t.turned);
    const Bitmap& right = art::picture(t.right);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        auto [sx, sy] = t.sourceOf(x, y);
        // ASSERT stops at the first wrong pixel, so a bad turn reports one failure instead of
        // hundreds.
        ASSERT_EQ(turned.at(x, y), right.at(sx, sy)) << holderName(t.turned) << " " << t.how << " at " << x << "," << y;
      }
    }
  }
}

// The turns put the mouth where the player heads: the open mouth's gap
// reaches the edge it faces.
TEST(ArtPlayer, MouthPointsTheWayThePlayerFaces) {
  EXPECT_TRUE(transparent(art::picture(Picture::UpOn), 11, 0) && transparent(art::picture(Picture::UpOn), 11, 3));
  EXPECT_TRUE(transparent(art::picture(Picture::DownOn), 10, 21) && transparent(art::picture(Picture::DownOn), 10, 18));
  EXPECT_TRUE(transparent(art::picture(Picture::LeftOn), 0, 11) && transparent(art::picture(Picture::LeftOn), 3, 11));
  // These points come back through the turns to (21, 12) of RightOff, which is the end of the dark
  // mouth line.
  EXPECT_TRUE(isDark(art::picture(Picture::UpOff), 12, 0));
  EXPECT_TRUE(isDark(art::picture(Picture::DownOff), 9, 21));
  EXPECT_TRUE(isDark(art::picture(Picture::LeftOff), 0, 12));
}

}  // namespace
}  // namespace gulpo::art_test
