#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "art/pictures.h"
#include "pixels.h"

namespace gulpo::art_test {
namespace {

const Bitmap& icon() { return art::windowIcon(); }

constexpr Rgba kOrange = rgb(0xFF9900);
constexpr Rgba kLit = rgb(0xFFFF66);
constexpr Rgba kBlack = rgb(0x000000);
constexpr Rgba kRed = rgb(0xFF0000);
constexpr Rgba kShadow = rgb(0x444444);

struct Centroid {
  double x = 0;
  double y = 0;
  int count = 0;
};

Centroid centroidOf(Rgba colour) {
  Centroid c;
  for (int y = 0; y < icon().height; ++y) {
    for (int x = 0; x < icon().width; ++x) {
      if (icon().at(x, y) != colour) continue;
      c.x += x;
      c.y += y;
      ++c.count;
    }
  }
  if (c.count > 0) {
    c.x /= c.count;
    c.y /= c.count;
  }
  return c;
}

TEST(ArtIcon, ThirtyTwoSquareOnATransparentGround) {
  ASSERT_EQ(icon().width, 32);
  ASSERT_EQ(icon().height, 32);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{31, 0}, std::pair{0, 31}, std::pair{31, 31}}) {
    EXPECT_TRUE(transparent(icon(), x, y)) << x << "," << y;
  }
  for (const Rgba& p : icon().pixels) EXPECT_TRUE(p.a == 0 || p.a == 255);
}

TEST(ArtIcon, EveryNamedColourIsThere) {
  for (Rgba colour : {kOrange, kLit, kBlack, kRed, kShadow}) {
    EXPECT_GT(centroidOf(colour).count, 0) << ::testing::PrintToString(colour);
  }
  EXPECT_GT(centroidOf(kOrange).count, centroidOf(kLit).count) << "the body is mostly orange";
}

// Pale yellow lies only along the body's left edge: a few pixels from the
// ground on its left, in the left half.
TEST(ArtIcon, LitOnTheLeftEdge) {
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (icon().at(x, y) != kLit) continue;
      EXPECT_LT(x, 16) << x << "," << y;
      bool groundToTheLeft = false;
      for (int k = 1; k <= 4 && x - k >= 0; ++k) groundToTheLeft |= transparent(icon(), x - k, y);
      EXPECT_TRUE(groundToTheLeft) << x << "," << y;
    }
  }
}

TEST(ArtIcon, MouthToTheLowerLeftAndShadowToTheLowerRight) {
  Centroid body = centroidOf(kOrange);
  Centroid mouth = centroidOf(kRed);
  Centroid shadow = centroidOf(kShadow);
  EXPECT_LT(mouth.x, body.x);
  EXPECT_GT(mouth.y, body.y);
  EXPECT_GT(shadow.x, body.x);
  EXPECT_GT(shadow.y, body.y);
}

// Whether (x, y) or a neighbour is one of the given colours (transparent
// pixels match a transparent Rgba{}); the four side neighbours only, or all
// eight.
bool near(int x, int y, std::initializer_list<Rgba> colours, bool diagonals) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (!diagonals && dx != 0 && dy != 0) continue;
      Rgba p = icon().at(x + dx, y + dy);
      if (p.a == 0) p = Rgba{};
      for (Rgba c : colours) {
        if (p == c) return true;
      }
    }
  }
  return false;
}

// The black outline closes the body off from the ground everywhere but at
// the open mouth.
TEST(ArtIcon, BlackOutlineAroundTheBody) {
  for (int y = 1; y < 31; ++y) {
    for (int x = 1; x < 31; ++x) {
      Rgba p = icon().at(x, y);
      if (p == kOrange || p == kLit) {
        EXPECT_FALSE(near(x, y, {Rgba{}, kShadow}, false)) << x << "," << y;
      }
    }
  }
}

// The eye: the only black inside the body, away from outline and mouth,
// small and above the mouth.
TEST(ArtIcon, BlackEyeAboveTheMouth) {
  Box eye{32, 32, -1, -1};
  for (int y = 1; y < 31; ++y) {
    for (int x = 1; x < 31; ++x) {
      if (icon().at(x, y) != kBlack || near(x, y, {Rgba{}, kShadow, kRed}, true)) continue;
      eye = Box{std::min(eye.left, x), std::min(eye.top, y), std::max(eye.right, x), std::max(eye.bottom, y)};
    }
  }
  ASSERT_GE(eye.right, 0) << "no eye";
  EXPECT_LE(eye.width(), 3);
  EXPECT_LE(eye.height(), 3);
  EXPECT_LT(eye.bottom, centroidOf(kRed).y - 3);
}

}  // namespace
}  // namespace gulpo::art_test
