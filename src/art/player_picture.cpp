// The player: a shaded golden ball facing right with an eye above the mouth.
// Closed, the mouth is a dark line; open, a wedge is cut out of the ball.
#include <cmath>

#include "art/colour.h"
#include "art/drawings.h"

namespace gulpo::art {

namespace {

constexpr int kSize = 22;
constexpr double kCentre = kSize / 2.0;  // between the 11th and 12th pixel
constexpr double kRadius = kSize / 2.0;  // the ball fills the frame
constexpr Rgba kRim = opaque(0xAD9408);
constexpr Rgba kCore = opaque(0xFFF718);
constexpr Rgba kFeature = opaque(0x101000);  // eye and closed mouth
constexpr double kCoreRadius = 2.5;          // fully bright within this
constexpr int kShadeLevels = 6;

// The mouth's point lies in the 14th column; the closed line runs on the
// 13th row, the open wedge starts on the 12th and 13th rows.
constexpr int kMouthX = 13;
constexpr int kMouthLineY = 12;
constexpr int kWedgeTopY = 11;
constexpr int kWedgeBottomY = 12;

struct Point {
  int x;
  int y;
};
constexpr Point kEyeClosed{16, 6};  // 17th column, 7th row
constexpr Point kEyeOpen{12, 4};    // 13th column, 5th row

double distanceFromCentre(int x, int y) { return std::hypot(x + 0.5 - kCentre, y + 0.5 - kCentre); }

bool onBall(int x, int y) { return distanceFromCentre(x, y) <= kRadius; }

bool onRim(int x, int y) {
  return onBall(x, y) && (!onBall(x - 1, y) || !onBall(x + 1, y) || !onBall(x, y - 1) || !onBall(x, y + 1));
}

// Bright at the centre, darkening faster toward the rim, like a lit sphere.
Rgba ballShade(int x, int y) {
  if (onRim(x, y)) return kRim;
  double t = (distanceFromCentre(x, y) - kCoreRadius) / (kRadius - 1.0 - kCoreRadius);
  return blend(kCore, kRim, stepped(std::pow(clamp01(t), 1.4), kShadeLevels));
}

// The open mouth: two rows at its point, two rows more every second column.
bool inWedge(int x, int y) {
  if (x < kMouthX) return false;
  int spread = (x - kMouthX) / 2;
  return y >= kWedgeTopY - spread && y <= kWedgeBottomY + spread;
}

void paintPlus(IndexedImage& image, Point centre, Rgba colour) {
  image.paint(centre.x, centre.y, colour);
  image.paint(centre.x - 1, centre.y, colour);
  image.paint(centre.x + 1, centre.y, colour);
  image.paint(centre.x, centre.y - 1, colour);
  image.paint(centre.x, centre.y + 1, colour);
}

}  // namespace

IndexedImage drawPlayerFacingRight(bool mouthOpen) {
  IndexedImage ball(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (!onBall(x, y)) continue;
      if (mouthOpen && inWedge(x, y)) continue;
      ball.paint(x, y, ballShade(x, y));
    }
  }
  if (!mouthOpen) {
    for (int x = kMouthX; x < kSize; ++x) ball.paint(x, kMouthLineY, kFeature);
  }
  paintPlus(ball, mouthOpen ? kEyeOpen : kEyeClosed, kFeature);
  return ball;
}

}  // namespace gulpo::art
