#include "sdl/shell/desktop_scale.h"

#include "screen/window_scale.h"
#include "sdl/platform/platform.h"

namespace gulpo::sdl {

namespace {

// The window opens on the first display; its panels and docks are left free.
PixelSize usableArea() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
  return {usable.w, usable.h};
}

}  // namespace

int desktopScale(const Platform& platform, int width, int height) {
  if (platform.scalesWindows()) return 1;
  const DesktopFacts desktop = platform.desktop();
  return windowScale(desktop.dpi.value_or(kBaseDpi), {width, height}, usableArea(), desktop.frame);
}

int askedScale(const Platform& platform, int asked, int width, int height) {
  // Only the window manager's frame matters here, not the density.
  return fittingScale(asked, {width, height}, usableArea(), platform.windowFrame());
}

}  // namespace gulpo::sdl
