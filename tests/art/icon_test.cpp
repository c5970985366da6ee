// The window icon at every size the icon theme installs: each must still show
// the figure its description gives, however few pixels it has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "art/pictures.h"
#include "art/window_icon.h"
#include "pixels.h"

namespace gulpo::art_test {
namespace {

constexpr Rgba kOrange = rgb(0xFF9900);
constexpr Rgba kLit = rgb(0xFFFF66);
constexpr Rgba kHalfLit = rgb(0xFFCC33);
constexpr Rgba kBlack = rgb(0x000000);
constexpr Rgba kRed = rgb(0xFF0000);
constexpr Rgba kShadow = rgb(0x444444);

struct Centroid {
  double x = 0;
  double y = 0;
  int count = 0;
};

Centroid centroidOf(const Bitmap& icon, Rgba colour) {
  Centroid c;
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      if (icon.at(x, y) != colour) continue;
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

bool isBody(Rgba p) { return p == kOrange || p == kLit || p == kHalfLit; }

// Whether (x, y) or a pixel up to `reach` away is one of the given colours
// (transparent pixels match a transparent Rgba{}); along the rows and columns
// only, or in the whole square round it. Outside the frame counts as ground.
bool near(const Bitmap& icon, int x, int y, std::initializer_list<Rgba> colours, bool diagonals, int reach = 1) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (!diagonals && dx != 0 && dy != 0) continue;
      int nx = x + dx, ny = y + dy;
      bool inside = nx >= 0 && ny >= 0 && nx < icon.width && ny < icon.height;
      Rgba p = inside ? icon.at(nx, ny) : Rgba{};
      if (p.a == 0) p = Rgba{};
      if (std::find(colours.begin(), colours.end(), p) != colours.end()) return true;
    }
  }
  return false;
}

// The eye: the black pixels with no ground, shadow or mouth within the
// outline's width, that is black inside the body and not the outline.
bool onEye(const Bitmap& icon, int x, int y, int outlineWidth) {
  return icon.at(x, y) == kBlack && !near(icon, x, y, {Rgba{}, kShadow, kRed}, true, outlineWidth);
}

class ArtIconAtSize : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { icon = art::windowIconAt(size()); }
  int size() const { return GetParam(); }
  // A length of the 32 pixel picture at this size, rounded up.
  int scaled(int length) const { return (length * size() + 31) / 32; }
  Bitmap icon;
};

TEST_P(ArtIconAtSize, SquareOnATransparentGround) {
  ASSERT_EQ(icon.width, size());
  ASSERT_EQ(icon.height, size());
  const int last = size() - 1;
  for (auto [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}}) {
    EXPECT_TRUE(transparent(icon, x, y)) << x << "," << y;
  }
  for (const Rgba& p : icon.pixels) EXPECT_TRUE(p.a == 0 || p.a == 255);
}

TEST_P(ArtIconAtSize, EveryNamedColourIsThere) {
  for (Rgba colour : {kOrange, kLit, kBlack, kRed, kShadow}) {
    EXPECT_GT(centroidOf(icon, colour).count, 0) << ::testing::PrintToString(colour);
  }
  EXPECT_GT(centroidOf(icon, kOrange).count, centroidOf(icon, kLit).count) << "the body is mostly orange";
}

// Pale yellow lies only along the body's left edge: a few pixels from the
// ground on its left, in the left half.
TEST_P(ArtIconAtSize, LitOnTheLeftEdge) {
  const int reach = scaled(4);
  for (int y = 0; y < size(); ++y) {
    for (int x = 0; x < size(); ++x) {
      if (icon.at(x, y) != kLit) continue;
      EXPECT_LT(x, size() / 2) << x << "," << y;
      bool groundToTheLeft = false;
      for (int k = 1; k <= reach && x - k >= 0; ++k) groundToTheLeft |= transparent(icon, x - k, y);
      EXPECT_TRUE(groundToTheLeft) << x << "," << y;
    }
  }
}

TEST_P(ArtIconAtSize, MouthToTheLowerLeftAndShadowToTheLowerRight) {
  Centroid body = centroidOf(icon, kOrange);
  Centroid mouth = centroidOf(icon, kRed);
  Centroid shadow = centroidOf(icon, kShadow);
  EXPECT_LT(mouth.x, body.x);
  EXPECT_GT(mouth.y, body.y);
  EXPECT_GT(shadow.x, body.x);
  EXPECT_GT(shadow.y, body.y);
}

// The black outline closes the body off from the ground everywhere but at
// the open mouth.
TEST_P(ArtIconAtSize, BlackOutlineAroundTheBody) {
  for (int y = 0; y < size(); ++y) {
    for (int x = 0; x < size(); ++x) {
      if (!isBody(icon.at(x, y))) continue;
      EXPECT_FALSE(near(icon, x, y, {Rgba{}, kShadow}, false)) << x << "," << y;
    }
  }
}

// The eye: black inside the body, small, above the mouth, and apart from the
// outline (no other black touches it, not even corner to corner), so that it
// reads as an eye and not as a dent in the outline.
TEST_P(ArtIconAtSize, BlackEyeAboveTheMouthApartFromTheOutline) {
  Box eye{size(), size(), -1, -1};
  for (int y = 0; y < size(); ++y) {
    for (int x = 0; x < size(); ++x) {
      if (!onEye(icon, x, y, scaled(1))) continue;
      eye = Box{std::min(eye.left, x), std::min(eye.top, y), std::max(eye.right, x), std::max(eye.bottom, y)};
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          Rgba p = icon.at(x + dx, y + dy);
          EXPECT_TRUE(isBody(p) || onEye(icon, x + dx, y + dy, scaled(1))) << "next to the eye at " << x << "," << y;
        }
      }
    }
  }
  ASSERT_GE(eye.right, 0) << "no eye";
  EXPECT_LE(eye.width(), scaled(3));
  EXPECT_LE(eye.height(), scaled(3));
  EXPECT_LT(eye.bottom, centroidOf(icon, kRed).y - scaled(3));
}

INSTANTIATE_TEST_SUITE_P(ThemeSizes, ArtIconAtSize, ::testing::Values(16, 32, 48, 64, 128, 256),
                         [](const ::testing::TestParamInfo<int>& size) { return std::to_string(size.param) + "px"; });

// The 32 pixel theme icon is the window's own icon, pixel for pixel, and the
// bigger ones are whole-pixel enlargements of it.
TEST(ArtIcon, ThemeIconsFromThirtyTwoUpAreTheWindowIconEnlarged) {
  const Bitmap& window = art::windowIcon();
  EXPECT_EQ(art::windowIconAt(32).pixels, window.pixels);
  for (int size : {64, 128, 256}) {
    const Bitmap big = art::windowIconAt(size);
    const int factor = size / 32;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) ASSERT_EQ(big.at(x, y), window.at(x / factor, y / factor)) << size;
    }
  }
}

}  // namespace
}  // namespace gulpo::art_test
