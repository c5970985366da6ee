// The dot: a yellow disc with a thin black outline, small in a large
// transparent frame so that it shrinks to a pellet when stretched to a tile.
#include "art/colour.h"
#include "art/drawings.h"

namespace gulpo::art {

namespace {

constexpr int kSize = 96;
constexpr double kRadius = 19.0;  // 38 pixels across, outline included
constexpr Rgba kFill = opaque(0xFFFF00);
constexpr Rgba kOutline = opaque(0x000000);

// Whether the pixel's centre lies on the disc centred in the frame.
bool onDisc(int x, int y) {
  double dx = x + 0.5 - kSize / 2.0;
  double dy = y + 0.5 - kSize / 2.0;
  return dx * dx + dy * dy <= kRadius * kRadius;
}

}  // namespace

IndexedImage drawDot() {
  IndexedImage dot(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (!onDisc(x, y)) continue;
      bool edge = !onDisc(x - 1, y) || !onDisc(x + 1, y) || !onDisc(x, y - 1) || !onDisc(x, y + 1);
      dot.paint(x, y, edge ? kOutline : kFill);
    }
  }
  return dot;
}

}  // namespace gulpo::art
