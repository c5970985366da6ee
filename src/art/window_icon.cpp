// The window icon: a round orange creature seen from the side, lit from the
// left, its mouth open toward the lower left, casting a shadow to the lower
// right on a transparent ground.
//
// The shapes are measured in the units of the 32 pixel picture; a smaller
// icon is drawn from the same shapes, keeping the one pixel outline and
// at least a pixel each of light, half light and eye.
#include "art/window_icon.h"

#include <algorithm>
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
constexpr double kShadowOffset = 3.0;
constexpr double kLitWidth = 2.5;             // how far the pale crescent reaches in
constexpr double kHalfLitWidth = 4.5;         // and the paler orange beyond it
constexpr double kLitReach = kCentreX - 2.0;  // no light falls right of this

// The mouth: a wedge from just off the centre toward the lower left.
constexpr double kMouthApexX = kCentreX - 1.0;
constexpr double kMouthApexY = kCentreY + 1.0;
constexpr double kMouthDirection = 3.0 * std::numbers::pi / 4.0;  // toward the lower left, y pointing down
constexpr double kMouthHalfAngle = std::numbers::pi / 5.0;
constexpr double kThroatDepth = 7.0;  // the red reaches this far out from the point

// The eye: two units wide and three high, its top left corner here.
constexpr double kEyeLeft = 11.0;
constexpr double kEyeTop = 7.0;
constexpr double kEyeWidth = 2.0;
constexpr double kEyeHeight = 3.0;

// The icon drawn at one size: pixel (x, y) shows what lies at its centre,
// measured in units of the 32 pixel picture.
class IconAtSize {
 public:
  explicit IconAtSize(int size)
      : size_(size),
        unitsPerPixel_(static_cast<double>(kSize) / size),
        // Inside the one pixel outline a narrow light would vanish, so each
        // band is at least a pixel wide.
        litWidth_(std::max(kLitWidth, 2.0 * unitsPerPixel_)),
        halfLitWidth_(std::max(kHalfLitWidth, litWidth_ + unitsPerPixel_)),
        eye_(eyePixels()) {}

  Rgba pixel(int x, int y) const {
    if (!onBody(x, y)) return onShadow(x, y) ? kShadow : kTransparent;
    if (onOutline(x, y) || onEye(x, y)) return kInk;
    if (!inMouth(x, y)) return bodyShade(x, y);
    return inThroat(x, y) ? kMouth : kTransparent;
  }

 private:
  struct PixelBox {
    int left, top, right, bottom;  // inclusive
  };

  double unitX(int x) const { return (x + 0.5) * unitsPerPixel_; }
  double unitY(int y) const { return (y + 0.5) * unitsPerPixel_; }

  static bool onDisc(double u, double v, double centreX, double centreY) {
    double du = u - centreX;
    double dv = v - centreY;
    return du * du + dv * dv <= kRadius * kRadius;
  }

  bool onBody(int x, int y) const {
    return x >= 0 && y >= 0 && x < size_ && y < size_ && onDisc(unitX(x), unitY(y), kCentreX, kCentreY);
  }

  bool onShadow(int x, int y) const {
    return onDisc(unitX(x), unitY(y), kCentreX + kShadowOffset, kCentreY + kShadowOffset);
  }

  bool inMouth(int x, int y) const {
    if (!onBody(x, y)) return false;
    double off = std::remainder(std::atan2(unitY(y) - kMouthApexY, unitX(x) - kMouthApexX) - kMouthDirection,
                                2.0 * std::numbers::pi);
    return std::abs(off) <= kMouthHalfAngle;
  }

  // The deep part of the mouth shows red; further out it is open to the ground.
  bool inThroat(int x, int y) const {
    return std::hypot(unitX(x) - kMouthApexX, unitY(y) - kMouthApexY) <= kThroatDepth;
  }

  // The outline runs round the body and along both jaws; the mouth itself is
  // open to the outside, so its red meets the ground directly.
  bool onOutline(int x, int y) const {
    if (!onBody(x, y) || inMouth(x, y)) return false;
    for (auto [nx, ny] : {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}}) {
      if (!onBody(nx, ny) || inMouth(nx, ny)) return true;
    }
    return false;
  }

  // The eye as whole pixels round its middle, at least one each way.
  PixelBox eyePixels() const {
    auto pixels = [this](double units) { return std::max(1L, std::lround(units / unitsPerPixel_)); };
    const long width = pixels(kEyeWidth);
    const long height = pixels(kEyeHeight);
    const long left = std::lround((kEyeLeft + kEyeWidth / 2) / unitsPerPixel_ - static_cast<double>(width) / 2);
    const long top = std::lround((kEyeTop + kEyeHeight / 2) / unitsPerPixel_ - static_cast<double>(height) / 2);
    return PixelBox{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width - 1),
                    static_cast<int>(top + height - 1)};
  }

  bool onEye(int x, int y) const { return x >= eye_.left && x <= eye_.right && y >= eye_.top && y <= eye_.bottom; }

  // The light comes from the left: the left half of the body is lit where it
  // is within a few units of the body's edge.
  Rgba bodyShade(int x, int y) const {
    double u = unitX(x);
    double v = unitY(y);
    if (u > kLitReach) return kBody;
    if (!onDisc(u - litWidth_, v, kCentreX, kCentreY)) return kLit;
    if (!onDisc(u - halfLitWidth_, v, kCentreX, kCentreY)) return kHalfLit;
    return kBody;
  }

  int size_;
  double unitsPerPixel_;
  double litWidth_;
  double halfLitWidth_;
  PixelBox eye_;
};

IndexedImage drawIconAtSize(int size) {
  const IconAtSize drawing(size);
  IndexedImage icon(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) icon.paint(x, y, drawing.pixel(x, y));
  }
  return icon;
}

Bitmap scaledNearest(const Bitmap& source, int size) {
  Bitmap out;
  out.width = out.height = size;
  out.pixels.reserve(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) out.pixels.push_back(source.at(x * source.width / size, y * source.height / size));
  }
  return out;
}

}  // namespace

IndexedImage drawWindowIcon() { return drawIconAtSize(kSize); }

Bitmap windowIconAt(int size) {
  if (size < kSize) return drawIconAtSize(size).toBitmap();
  return scaledNearest(windowIcon(), size);
}

}  // namespace gulpo::art
