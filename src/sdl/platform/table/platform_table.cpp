#include "sdl/platform/table/platform_table.h"

#include <algorithm>
#include <cctype>

#include "sdl/platform/framebuffer/framebuffer_platform.h"
#include "sdl/platform/framebuffer/framebuffer_present.h"
#include "sdl/platform/wayland/wayland_platform.h"
#include "sdl/platform/x11/x11_platform.h"

namespace gulpo::sdl {

namespace {

struct PlatformRow {
  std::string_view driver;  // SDL's name, in lower case
  std::unique_ptr<Platform> (*make)();
  // Puts a window on a desktop: tried without the user naming it.
  bool desktop;
};

// A window system of its own each; a new one is a folder beside these and a row.
constexpr PlatformRow kPlatforms[] = {
    {"x11", makeX11Platform, true},
    {"wayland", makeWaylandPlatform, true},
};

// SDL names its drivers in lower case and takes them in any case.
bool isDriver(std::string_view named, std::string_view driver) {
  return named.size() == driver.size() && std::equal(named.begin(), named.end(), driver.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

const PlatformRow* rowOf(std::string_view driver) {
  for (const PlatformRow& row : kPlatforms) {
    if (isDriver(driver, row.driver)) return &row;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<Platform> makePlatform(std::string_view driver) {
  const PlatformRow* row = rowOf(driver);
  if (row == nullptr) return makeFramebufferPlatform();
  std::unique_ptr<Platform> platform = row->make();
  // Where its own present does not serve (X11 at 8 bits, say), SDL's
  // framebuffer may.
  platform->fallBackTo(openFramebufferPresent);
  return platform;
}

bool isWindowSystem(std::string_view driver) {
  const PlatformRow* row = rowOf(driver);
  return row != nullptr && row->desktop;
}

}  // namespace gulpo::sdl
