/*
 * Checks the dot picture pixel by pixel: a 96-pixel square that is transparent except for a
 * centred disc 38 pixels across, yellow inside a one-pixel black outline. Each test reads the same
 * bitmap through dot() and judges it with opaqueBox, transparent and onEdge from pixels.h.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "art/pictures.h"
#include "pixels.h"

namespace gulpo::art_test {
namespace {

const Bitmap& dot() { return art::picture(Picture::Dot); }

constexpr Rgba kYellow = rgb(0xFFFF00);
constexpr Rgba kBlack = rgb(0x000000);
// A disc 38 pixels across centred in 96 spans pixels 29 to 66 both ways.
constexpr int kDiscFirst = 29;
constexpr int kDiscLast = 66;

TEST(ArtDot, IsNinetySixSquare) {
  EXPECT_EQ(dot().width, 96);
  EXPECT_EQ(dot().height, 96);
}

TEST(ArtDot, TransparentOutsideACentredDiscThirtyEightAcross) {
  Box box = opaqueBox(dot());
  EXPECT_EQ(box.left, kDiscFirst);
  EXPECT_EQ(box.top, kDiscFirst);
  EXPECT_EQ(box.right, kDiscLast);
  EXPECT_EQ(box.bottom, kDiscLast);
  // All four sides of the frame must be transparent, so the disc never touches the edge.
  for (int i = 0; i < 96; ++i) {
    EXPECT_TRUE(transparent(dot(), i, 0) && transparent(dot(), i, 95)) << "frame column " << i;
    EXPECT_TRUE(transparent(dot(), 0, i) && transparent(dot(), 95, i)) << "frame row " << i;
  }
}

TEST(ArtDot, MiddleRowsAndColumnsCrossTheWholeDisc) {
  // 96 has no single middle pixel, so rows and columns 47 and 48 both pass through the centre at
  // 48; on them only the end pixels 29 and 66 are outline.
  for (int middle : {47, 48}) {
    for (int i = kDiscFirst; i <= kDiscLast; ++i) {
      Rgba expected = (i == kDiscFirst || i == kDiscLast) ? kBlack : kYellow;
      EXPECT_EQ(dot().at(i, middle), expected) << "row " << middle << ", column " << i;
      EXPECT_EQ(dot().at(middle, i), expected) << "column " << middle << ", row " << i;
    }
  }
}

TEST(ArtDot, DiscIsRoundAndCentred) {
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      // With a left-right mirror and a mirror across the diagonal, the disc is the same in all
      // four quadrants.
      EXPECT_EQ(dot().at(x, y), dot().at(95 - x, y)) << x << "," << y;
      EXPECT_EQ(dot().at(x, y), dot().at(y, x)) << x << "," << y;
      // Distances are taken from pixel centres, half a pixel in; pixel 66 gives dx 18.5, which is
      // inside radius 19.
      double dx = x + 0.5 - 48, dy = y + 0.5 - 48;
      double r = std::sqrt(dx * dx + dy * dy);
      // The band from 17.5 to 19.5 around the edge is left unchecked because stair-stepping may
      // fall either way there; closer in must be opaque, farther out transparent.
      if (r < 17.5 || r > 19.5) {
        EXPECT_EQ(transparent(dot(), x, y), r > 19.5) << x << "," << y;
      }
    }
  }
}

// The outline is exactly the disc's edge: black where the disc meets the
// transparent ground and yellow everywhere inside.
TEST(ArtDot, OnePixelBlackOutlineAroundYellow) {
  for (int y = 1; y < 95; ++y) {
    for (int x = 1; x < 95; ++x) {
      if (transparent(dot(), x, y)) continue;
      EXPECT_EQ(dot().at(x, y), onEdge(dot(), x, y) ? kBlack : kYellow) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace gulpo::art_test
