#include "screen/window_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gulpo {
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
      {1e12, {3840, 2160}, 3},  // as large as fits: 2160 rows hold 4 times 525, not with 4
                                // frames
      {192, {800, 1146}, 2},    // fits exactly with the frame allowance (32 by 96 at scale 2)
      {192, {800, 1145}, 1},    // one row short
      {192, {799, 1146}, 1},    // one column short
      {192, {1920, 1080}, 1},   // 1050 rows fit a 1080-row screen, their title bar does not
      {384, {1600, 1600}, 2},   // 3 would need 1575 rows and a frame: lowered to the largest that fits
      {192, {300, 300}, 1},     // at scale 1 the window is never refused
      {384, kUnknown, 4},       // no usable area known: no limit
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, usable " << c.usable.w << "x" << c.usable.h);
    EXPECT_EQ(windowScale(c.dpi, kWindow, c.usable), c.scale);
  }
}

TEST(WindowScale, CountsTheFrameTheWindowManagerReports) {
  const PixelSize titleBar{2, 37};  // left and right borders of 1, a 36-row title bar and a border of 1
  EXPECT_EQ(windowScale(192, kWindow, {1920, 1080}, titleBar), 1);
  EXPECT_EQ(windowScale(192, kWindow, {1920, 1087}, titleBar), 2);  // 1050 + 37 rows
  EXPECT_EQ(windowScale(192, kWindow, {1920, 1086}, titleBar), 1);
  EXPECT_EQ(windowScale(192, kWindow, {1920, 1050}, PixelSize{0, 0}), 2);  // a frameless window manager
  EXPECT_EQ(windowScale(192, kWindow, {769, 2000}, PixelSize{2, 0}), 1);   // the borders count sideways too
  EXPECT_EQ(windowScale(96, kWindow, {300, 300}, titleBar), 1);            // scale 1 is never refused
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
}  // namespace gulpo
