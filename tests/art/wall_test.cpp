/*
 * Checks the 22-by-22 wall tile from art::picture: its size and full opacity, the fixed rim colour
 * of each outer row and column, a single white highlight pixel ringed by pale blue, and a blue
 * face that is darkest along its left and lower edges and never darkens toward the upper right.
 * The helper wall() fetches the bitmap for every check, and inHighlight marks the 3-by-3 block
 * round the highlight, which the face checks skip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "art/pictures.h"
#include "pixels.h"

namespace gulpo::art_test {
namespace {

const Bitmap& wall() { return art::picture(Picture::Wall); }

constexpr Rgba kFaceDark = rgb(0x0873FF);
constexpr Rgba kFaceLight = rgb(0xD6E7FF);
constexpr Rgba kHighlight = rgb(0xFFFFFF);
constexpr Rgba kRing = rgb(0xE7F7FF);
constexpr int kHighlightX = 14;  // 15th column
constexpr int kHighlightY = 5;   // 6th row

// True for the highlight and its eight neighbours, so columns 13 to 15 of rows 4 to 6; the ring
// test expects kRing on the eight neighbours, and the face tests leave all nine out.
bool inHighlight(int x, int y) { return std::abs(x - kHighlightX) <= 1 && std::abs(y - kHighlightY) <= 1; }

TEST(ArtWall, IsTwentyTwoSquareWithNoTransparentPixel) {
  ASSERT_EQ(wall().width, 22);
  ASSERT_EQ(wall().height, 22);
  for (const Rgba& p : wall().pixels) EXPECT_EQ(p.a, 255);
}

struct RimStretch {
  const char* name;
  int x0, y0, x1, y1;  // inclusive
  Rgba colour;
};

TEST(ArtWall, RimColoursByRowAndColumn) {
  // The stretches cover the rim once each: columns 0 and 21 take rows 0 to 20, the top row and the
  // row above the bottom skip those two columns, and row 21 is black across all 22 pixels.
  const RimStretch stretches[] = {
      {"left column", 0, 0, 0, 20, rgb(0x00397B)},  {"right column", 21, 0, 21, 20, rgb(0x00397B)},
      {"top row", 1, 0, 20, 0, rgb(0x005ACE)},      {"row above the bottom", 1, 20, 20, 20, rgb(0x003173)},
      {"bottom row", 0, 21, 21, 21, rgb(0x000000)},
  };
  for (const RimStretch& s : stretches) {
    for (int y = s.y0; y <= s.y1; ++y) {
      for (int x = s.x0; x <= s.x1; ++x) EXPECT_EQ(wall().at(x, y), s.colour) << s.name << " at " << x << "," << y;
    }
  }
}

TEST(ArtWall, WhiteHighlightRingedByPaleBlue) {
  EXPECT_EQ(wall().at(kHighlightX, kHighlightY), kHighlight);
  for (int y = 0; y < 22; ++y) {
    for (int x = 0; x < 22; ++x) {
      if (x == kHighlightX && y == kHighlightY) continue;
      if (inHighlight(x, y)) {
        EXPECT_EQ(wall().at(x, y), kRing) << x << "," << y;
      } else {
        // Outside the 3-by-3 block no pixel may be pure white, so the highlight is exactly one
        // pixel.
        EXPECT_NE(wall().at(x, y), kHighlight) << "a second white pixel at " << x << "," << y;
      }
    }
  }
}

TEST(ArtWall, FaceIsStrongBlueAlongLeftAndLowerEdges) {
  for (int y = 1; y <= 19; ++y) EXPECT_EQ(wall().at(1, y), kFaceDark) << "left edge, row " << y;
  for (int x = 1; x <= 20; ++x) EXPECT_EQ(wall().at(x, 19), kFaceDark) << "lower edge, column " << x;
}

TEST(ArtWall, FaceLightensTowardTheUpperRight) {
  EXPECT_EQ(wall().at(20, 1), kFaceLight);
  for (int y = 1; y <= 19; ++y) {
    for (int x = 1; x <= 20; ++x) {
      if (inHighlight(x, y)) continue;
      Rgba p = wall().at(x, y);
      // Every face pixel outside the block must fall between the dark and light face colours, as
      // between in pixels.h judges it.
      EXPECT_TRUE(between(p, kFaceDark, kFaceLight)) << x << "," << y;
      // Neighbours inside the highlight block are skipped because their white and pale blue would
      // break the ordering; x < 20 keeps the right neighbour among face columns 1 to 20, and y > 1
      // keeps the upper neighbour out of rim row 0.
      if (x < 20 && !inHighlight(x + 1, y)) {
        EXPECT_LE(brightness(p), brightness(wall().at(x + 1, y))) << "darker to the right of " << x << "," << y;
      }
      if (y > 1 && !inHighlight(x, y - 1)) {
        EXPECT_LE(brightness(p), brightness(wall().at(x, y - 1))) << "darker above " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace gulpo::art_test
