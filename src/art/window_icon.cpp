// The window icon: a round orange creature seen from the side, lit from the
// left, its mouth open toward the lower left, casting a shadow to the lower
// right on a transparent ground.
#include <cmath>
#include <numbers>
#include <utility>

#include "art/colour.h"
#include "art/drawings.h"

namespace gulpo::art {

namespace {

constexpr int kSize = 32;
constexpr Rgba kBody = opaque(0xFF9900);
constexpr Rgba kLit = opaque(0xFFFF66);
constexpr Rgba kHalfLit = opaque(0xFFCC33);
constexpr Rgba kMouth = opaque(0xFF0000);
constexpr Rgba kInk = opaque(0x000000);  // outline and eye
constexpr Rgba kShadow = opaque(0x444444);

constexpr double kCentreX = 15.0;
constexpr double kCentreY = 14.5;
constexpr double kRadius = 12.4;
constexpr int kShadowOffset = 3;
constexpr double kLitWidth = 2.5;      // how far the pale crescent reaches in
constexpr double kHalfLitWidth = 4.5;  // and the paler orange beyond it
constexpr double kLitReach = kCentreX - 2.0;  // no light falls right of this

// The mouth: a wedge from just off the centre toward the lower left.
constexpr double kMouthApexX = kCentreX - 1.0;
constexpr double kMouthApexY = kCentreY + 1.0;
constexpr double kMouthDirection = 3.0 * std::numbers::pi / 4.0;  // toward the lower left, y pointing down
constexpr double kMouthHalfAngle = std::numbers::pi / 5.0;
constexpr double kThroatDepth = 7.0;  // the red reaches this far out from the point

constexpr int kEyeX = 11;
constexpr int kEyeY = 7;

bool onDisc(double x, double y, double centreX, double centreY) {
  double dx = x + 0.5 - centreX;
  double dy = y + 0.5 - centreY;
  return dx * dx + dy * dy <= kRadius * kRadius;
}

bool onBody(int x, int y) { return onDisc(x, y, kCentreX, kCentreY); }

bool onShadow(int x, int y) { return onDisc(x, y, kCentreX + kShadowOffset, kCentreY + kShadowOffset); }

bool inMouth(int x, int y) {
  if (!onBody(x, y)) return false;
  double dx = x + 0.5 - kMouthApexX;
  double dy = y + 0.5 - kMouthApexY;
  double off = std::remainder(std::atan2(dy, dx) - kMouthDirection, 2.0 * std::numbers::pi);
  return std::abs(off) <= kMouthHalfAngle;
}

// The deep part of the mouth shows red; further out it is open to the ground.
bool inThroat(int x, int y) {
  return std::hypot(x + 0.5 - kMouthApexX, y + 0.5 - kMouthApexY) <= kThroatDepth;
}

// The outline runs round the body and along both jaws; the mouth itself is
// open to the outside, so its red meets the ground directly.
bool onOutline(int x, int y) {
  if (!onBody(x, y) || inMouth(x, y)) return false;
  for (auto [nx, ny] : {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}}) {
    if (!onBody(nx, ny) || inMouth(nx, ny)) return true;
  }
  return false;
}

bool onEye(int x, int y) {
  return (x == kEyeX || x == kEyeX + 1) && y >= kEyeY && y <= kEyeY + 2;
}

// The light comes from the left: the left half of the body is lit where it
// is within a few pixels of the body's edge.
Rgba bodyShade(int x, int y) {
  if (x + 0.5 > kLitReach) return kBody;
  if (!onDisc(x - kLitWidth, y, kCentreX, kCentreY)) return kLit;
  if (!onDisc(x - kHalfLitWidth, y, kCentreX, kCentreY)) return kHalfLit;
  return kBody;
}

// What a pixel shows, front to back: outline and eye, the mouth, the body,
// then the shadow on the ground behind the body.
Rgba iconPixel(int x, int y) {
  if (!onBody(x, y)) return onShadow(x, y) ? kShadow : kTransparent;
  if (onOutline(x, y) || onEye(x, y)) return kInk;
  if (!inMouth(x, y)) return bodyShade(x, y);
  return inThroat(x, y) ? kMouth : kTransparent;
}

}  // namespace

IndexedImage drawWindowIcon() {
  IndexedImage icon(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) icon.paint(x, y, iconPixel(x, y));
  }
  return icon;
}

}  // namespace gulpo::art
