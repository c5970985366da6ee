/*
 * Checks the four ghoul pictures from the kGhouls table: size, bell shape, outline, eyes, zigzag
 * mouth, shading, and that all four are one shape. Figure measures pixels from the top left of a
 * picture's opaque box. That lets every test use the same figure coordinates for each ghoul,
 * though the figures sit at slightly different places in the 22-pixel frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "pixels.h"

namespace gulpo::art_test {
namespace {

constexpr Rgba kBlack = rgb(0x000000);

struct GhoulCase {
  Picture picture;
  const char* name;
  Rgba side;
  Rgba band;
};

// Ghoul 1 is named directly and the rest come from ghoulPicture; side is the body colour at a
// figure's sides and band the colour in its middle.
const GhoulCase kGhouls[] = {
    {Picture::Ghoul1, "ghoul 1 (blue)", rgb(0x1000FF), rgb(0x08A5FF)},
    {ghoulPicture(2), "ghoul 2 (green)", rgb(0x188431), rgb(0x73FF08)},
    {ghoulPicture(3), "ghoul 3 (yellow)", rgb(0x394208), rgb(0xFFFF10)},
    {ghoulPicture(4), "ghoul 4 (red)", rgb(0x841008), rgb(0xFF0000)},
};

// A pixel of the figure, counted from the top left of its opaque box.
struct Figure {
  const Bitmap& b;
  Box box;
  // box is fixed at construction, so at() takes figure coordinates: with box left 2 and top 1,
  // at(0, 0) reads bitmap pixel (2, 1).
  explicit Figure(const Bitmap& bitmap) : b(bitmap), box(opaqueBox(bitmap)) {}
  const Rgba& at(int x, int y) const { return b.at(box.left + x, box.top + y); }
  bool black(int x, int y) const { return at(x, y) == kBlack; }
  bool empty(int x, int y) const { return at(x, y).a == 0; }
  // The runs of opaque pixels along one row of the figure, as "first-last".
  std::vector<std::string> runs(int y) const {
    std::vector<std::string> out;
    for (int x = 0; x < box.width(); ++x) {
      // A run starts only at an opaque pixel whose left neighbour is empty or absent; a row opaque
      // at 0-3 and 8-9 gives "0-3" and "8-9".
      if (empty(x, y) || (x > 0 && !empty(x - 1, y))) continue;
      int last = x;
      while (last + 1 < box.width() && !empty(last + 1, y)) ++last;
      out.push_back(std::to_string(x) + "-" + std::to_string(last));
    }
    return out;
  }
};

TEST(ArtGhoul, TwentyTwoSquareFigureEighteenWideAndTwentyOneTall) {
  for (const GhoulCase& g : kGhouls) {
    const Bitmap& b = art::picture(g.picture);
    ASSERT_EQ(b.width, 22) << g.name;
    ASSERT_EQ(b.height, 22) << g.name;
    Figure f(b);
    EXPECT_EQ(f.box.width(), 18) << g.name;
    EXPECT_EQ(f.box.height(), 21) << g.name;
    // The four corners of the 22-pixel frame must be transparent for every ghoul.
    for (int x : {0, 21}) {
      for (int y : {0, 21}) EXPECT_TRUE(transparent(b, x, y)) << g.name << " corner " << x << "," << y;
    }
  }
}

TEST(ArtGhoul, BellWithRoundedTopAndThreePointedHem) {
  for (const GhoulCase& g : kGhouls) {
    Figure f(art::picture(g.picture));
    // Row 0 is one run, 6-10, five of the 18 columns, which makes the rounded top.
    ASSERT_EQ(f.runs(0).size(), 1u) << g.name;
    EXPECT_EQ(f.runs(0)[0], "6-10") << g.name << ": five pixels wide at the top";
    int previousWidth = 0;
    // Rows 0 to 17 are each one run whose width never shrinks, so the bell widens downward until
    // row 17 spans all 18 columns.
    for (int y = 0; y < 18; ++y) {
      ASSERT_EQ(f.runs(y).size(), 1u) << g.name << " row " << y;
      int width = 0;
      for (int x = 0; x < 18; ++x) width += !f.empty(x, y);
      EXPECT_GE(width, previousWidth) << g.name << ": narrows at row " << y;
      previousWidth = width;
    }
    EXPECT_EQ(previousWidth, 18) << g.name << ": full width above the hem";
    // Row 20 is the last of the 21 rows and splits into three points: the two sides and the
    // middle.
    EXPECT_EQ(f.runs(20), (std::vector<std::string>{"0-3", "8-9", "14-17"})) << g.name << ": the hem's points";
  }
}

TEST(ArtGhoul, OnePixelBlackOutline) {
  for (const GhoulCase& g : kGhouls) {
    const Bitmap& b = art::picture(g.picture);
    for (int y = 0; y < 22; ++y) {
      for (int x = 0; x < 22; ++x) {
        // onEdge covers every pixel touching transparency or the frame, so the whole outline must
        // be black.
        if (onEdge(b, x, y)) {
          EXPECT_EQ(b.at(x, y), kBlack) << g.name << " at " << x << "," << y;
        }
      }
    }
    // Just inside the outline the body shows, on the sides and below the top.
    Figure f(b);
    // Figure pixels (1, 15) and (16, 15) sit one pixel inside the sides and (8, 1) one below the
    // top, so the outline is exactly one pixel thick there.
    EXPECT_NE(f.at(1, 15), kBlack) << g.name;
    EXPECT_NE(f.at(16, 15), kBlack) << g.name;
    EXPECT_NE(f.at(8, 1), kBlack) << g.name;
  }
}

TEST(ArtGhoul, TwoTallEyesTwoPixelsApartInTheUpperThird) {
  for (const GhoulCase& g : kGhouls) {
    Figure f(art::picture(g.picture));
    // Each eye fills rows 4 to 6 of a single column, 7 or 10, with columns 8 and 9 left between
    // them.
    for (int x : {7, 10}) {
      for (int y = 4; y <= 6; ++y) EXPECT_TRUE(f.black(x, y)) << g.name << " eye at " << x << "," << y;
      EXPECT_FALSE(f.black(x, 3)) << g.name << " above the eye in column " << x;
      EXPECT_FALSE(f.black(x, 7)) << g.name << " below the eye in column " << x;
    }
    for (int y = 3; y <= 7; ++y) {
      for (int x : {6, 8, 9, 11}) EXPECT_FALSE(f.black(x, y)) << g.name << " beside the eyes at " << x << "," << y;
    }
  }
}

TEST(ArtGhoul, ZigzagMouthTwoRowsHighJustBelowTheMiddle) {
  for (const GhoulCase& g : kGhouls) {
    Figure f(art::picture(g.picture));
    for (int x = 4; x <= 13; ++x) {
      // Odd columns are black in row 11 and even columns in row 12, so the line steps up and down:
      // column 5 is up, column 6 is down.
      bool up = x % 2 == 1;
      EXPECT_EQ(f.black(x, 11), up) << g.name << " mouth column " << x;
      EXPECT_EQ(f.black(x, 12), !up) << g.name << " mouth column " << x;
    }
    // Rows 10 and 13 are clear over columns 2 to 15, wider than the mouth's columns 4 to 13.
    for (int x = 2; x <= 15; ++x) {
      EXPECT_FALSE(f.black(x, 10)) << g.name << " above the mouth, column " << x;
      EXPECT_FALSE(f.black(x, 13)) << g.name << " below the mouth, column " << x;
    }
  }
}

TEST(ArtGhoul, CylinderShadingInTheGhoulsOwnColours) {
  for (const GhoulCase& g : kGhouls) {
    const Bitmap& b = art::picture(g.picture);
    bool sawSide = false;
    bool sawBand = false;
    for (const Rgba& p : b.pixels) {
      // Transparent and black pixels are skipped; every other pixel is body shading and must be
      // fully opaque.
      if (p.a == 0 || p == kBlack) continue;
      EXPECT_EQ(p.a, 255) << g.name;
      // Each body colour must lie between side and band in every channel, and both end colours
      // must actually occur.
      EXPECT_TRUE(between(p, g.side, g.band)) << g.name;
      sawSide |= p == g.side;
      sawBand |= p == g.band;
    }
    EXPECT_TRUE(sawSide && sawBand) << g.name;
    // Across a full-width row: darkest at the sides, the band in the middle.
    Figure f(b);
    EXPECT_EQ(f.at(1, 15), g.side) << g.name;
    EXPECT_EQ(f.at(16, 15), g.side) << g.name;
    // Columns 7 to 10 of row 15 are the band.
    for (int x = 7; x <= 10; ++x) EXPECT_EQ(f.at(x, 15), g.band) << g.name << " column " << x;
    // Brightness rises from column 1 toward 8 and, mirrored, from 16 toward 9; at x = 1 it
    // compares column 1 with 2 and column 16 with 15.
    for (int x = 1; x < 8; ++x) {
      EXPECT_LE(brightness(f.at(x, 15)), brightness(f.at(x + 1, 15))) << g.name << " column " << x;
      EXPECT_LE(brightness(f.at(17 - x, 15)), brightness(f.at(16 - x, 15))) << g.name << " column " << 17 - x;
    }
  }
}

// One shape for all four: the same pixels are opaque and black once each
// figure is moved to its own place, and the places differ by a pixel or two.
TEST(ArtGhoul, OneShapeInPlacesOnlyAPixelOrTwoApart) {
  for (const GhoulCase& a : kGhouls) {
    for (const GhoulCase& b : kGhouls) {
      // A ghoul is never compared with itself.
      if (&a == &b) continue;
      Figure fa(art::picture(a.picture));
      Figure fb(art::picture(b.picture));
      // The box offsets must differ, and by at most two pixels on each axis.
      int dx = std::abs(fa.box.left - fb.box.left);
      int dy = std::abs(fa.box.top - fb.box.top);
      EXPECT_GT(dx + dy, 0) << a.name << " and " << b.name << " share a place";
      EXPECT_LE(std::max(dx, dy), 2) << a.name << " and " << b.name;
      // The whole 18 by 21 figure is compared, in figure coordinates.
      for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 18; ++x) {
          EXPECT_EQ(fa.empty(x, y), fb.empty(x, y)) << a.name << " and " << b.name << " at " << x << "," << y;
          EXPECT_EQ(fa.black(x, y), fb.black(x, y)) << a.name << " and " << b.name << " at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace gulpo::art_test
