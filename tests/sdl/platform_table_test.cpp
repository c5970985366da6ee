// The table that makes a platform from SDL's video driver's name: each row by
// its name in any case, as SDL takes it, and SDL's framebuffer for the rest.
#include "sdl/platform/table/platform_table.h"

#include <gtest/gtest.h>

#include <string>

namespace gulpo::sdl {
namespace {

TEST(PlatformTable, EachDriverGetsItsRowAndAnyOtherTheFramebuffer) {
  struct Case {
    const char* driver;
    bool windowSystem;
    // How the platform made for it begins its reason for a failed start:
    // each window system names itself; the framebuffer repeats the driver.
    const char* reasonBegins;
  };
  const Case cases[] = {
      {"x11", true, "x11: "},
      {"X11", true, "x11: "},
      {"wayland", true, "wayland: "},
      {"WayLand", true, "wayland: "},
      {"dummy", false, "dummy: boom"},
      {"offscreen", false, "offscreen: boom"},
      {"kmsdrm", false, "kmsdrm: boom"},
      {"x11 ", false, "x11 : boom"},
      {"x1", false, "x1: boom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    EXPECT_EQ(isWindowSystem(c.driver), c.windowSystem);
    // "boom" is what the libraries said: no platform probes a display then.
    const std::string reason = makePlatform(c.driver)->whyNotStarted(c.driver, "boom", "sdl");
    EXPECT_EQ(reason.rfind(c.reasonBegins, 0), 0U) << reason;
  }
  EXPECT_FALSE(isWindowSystem(""));
}

}  // namespace
}  // namespace gulpo::sdl
