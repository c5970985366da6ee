// The wall block: a face shaded toward a light in the upper right, with a
// bright highlight, inside a rim that is dark on the sides and at the bottom.
#include <cmath>

#include "art/colour.h"
#include "art/drawings.h"

namespace gulpo::art {

namespace {

constexpr int kSize = 22;
constexpr Rgba kSideRim = opaque(0x00397B);
constexpr Rgba kTopRim = opaque(0x005ACE);
constexpr Rgba kBottomRim = opaque(0x003173);
constexpr Rgba kBottomShadow = opaque(0x000000);
constexpr Rgba kFaceDark = opaque(0x0873FF);
constexpr Rgba kFaceLight = opaque(0xD6E7FF);
constexpr Rgba kHighlight = opaque(0xFFFFFF);
constexpr Rgba kHighlightRing = opaque(0xE7F7FF);
constexpr int kHighlightX = 14;  // the 15th column
constexpr int kHighlightY = 5;   // the 6th row
constexpr int kFaceLevels = 7;

// The face: columns 1 to 20, rows 1 to 19 (row 20 and 21 are the bottom rim).
constexpr int kFaceLeft = 1;
constexpr int kFaceRight = kSize - 2;
constexpr int kFaceTop = 1;
constexpr int kFaceBottom = kSize - 3;

// How lit a face pixel is: 0 along the left and lower edges, rising toward
// the highlight and staying light in the corner beyond it.
double faceLight(int x, int y) {
  double fromLeft = static_cast<double>(x - kFaceLeft) / (kHighlightX - kFaceLeft);
  double fromBottom = static_cast<double>(kFaceBottom - y) / (kFaceBottom - kHighlightY);
  return clamp01(std::min(fromLeft, fromBottom));
}

}  // namespace

IndexedImage drawWall() {
  IndexedImage wall(kSize, kSize);
  for (int y = kFaceTop; y <= kFaceBottom; ++y) {
    for (int x = kFaceLeft; x <= kFaceRight; ++x) {
      wall.paint(x, y, blend(kFaceDark, kFaceLight, stepped(faceLight(x, y), kFaceLevels)));
    }
  }
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) wall.paint(kHighlightX + dx, kHighlightY + dy, kHighlightRing);
  }
  wall.paint(kHighlightX, kHighlightY, kHighlight);

  // The rim: the sides run from the top down to the black bottom row.
  for (int x = kFaceLeft; x <= kFaceRight; ++x) {
    wall.paint(x, 0, kTopRim);
    wall.paint(x, kSize - 2, kBottomRim);
  }
  for (int y = 0; y <= kSize - 2; ++y) {
    wall.paint(0, y, kSideRim);
    wall.paint(kSize - 1, y, kSideRim);
  }
  for (int x = 0; x < kSize; ++x) wall.paint(x, kSize - 1, kBottomShadow);
  return wall;
}

}  // namespace gulpo::art
