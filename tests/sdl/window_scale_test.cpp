#include "sdl/window_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gulpo::sdl {
namespace {

constexpr PixelSize kWindow{384, 525};
constexpr PixelSize kUnknown{0, 0};

struct ScaleCase {
  double dpi;
  PixelSize usable;
  int scale;
};

TEST(WindowScale, WholeMultiplesOf96DpiThatFitTheScreen) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const ScaleCase cases[] = {
      {96, {3840, 2160}, 1},
      {191.9, {3840, 2160}, 1},  // floor, never rounded up
      {192, {3840, 2160}, 2},
      {287, {3840, 2160}, 2},
      {288, {3840, 2160}, 3},
      {72, {3840, 2160}, 1},  // never below 1
      {0, {3840, 2160}, 1},
      {-192, {3840, 2160}, 1},
      {nan, {3840, 2160}, 1},
      {inf, {3840, 2160}, 1},
      {1e12, {3840, 2160}, 4},  // as large as fits: 2160 rows hold 4 times 525
      {192, {768, 1050}, 2},    // fits exactly
      {192, {768, 1049}, 1},    // one row short
      {192, {767, 1050}, 1},    // one column short
      {384, {1600, 1600}, 3},   // 4 would need 2100 rows: lowered to the largest that fits
      {192, {300, 300}, 1},     // at scale 1 the window is never refused
      {384, kUnknown, 4},       // no usable area known: no limit
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, usable " << c.usable.w << "x" << c.usable.h);
    EXPECT_EQ(windowScale(c.dpi, kWindow, c.usable), c.scale);
  }
}

TEST(WindowScale, ReadsTheXftDpiResource) {
  EXPECT_EQ(parseDpiResource("192"), 192.0);
  EXPECT_EQ(parseDpiResource("144.5"), 144.5);
  EXPECT_EQ(parseDpiResource(" 192\t"), 192.0);
  for (const char* bad : {"", "  ", "abc", "192dpi", "0", "-96", "nan", "inf"}) {
    EXPECT_EQ(parseDpiResource(bad), std::nullopt) << '"' << bad << '"';
  }
}

TEST(WindowScale, DpiFromTheScreenSizeInWholeMillimetres) {
  EXPECT_EQ(dpiFromScreenSize(3840, 508), 192.0);  // what Xvfb -dpi 192 reports
  EXPECT_EQ(dpiFromScreenSize(2560, 339), 192.0);  // 191.8: the millimetre was rounded
  EXPECT_EQ(dpiFromScreenSize(1920, 508), 96.0);
  EXPECT_EQ(dpiFromScreenSize(1920, 0), std::nullopt);  // a server that knows no size
  EXPECT_EQ(dpiFromScreenSize(0, 508), std::nullopt);
}

}  // namespace
}  // namespace gulpo::sdl
