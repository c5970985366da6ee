#include "sdl/desktop_scale.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <optional>
#include <string_view>

#include "sdl/window_scale.h"

namespace gulpo::sdl {

namespace {

// Xft.dpi from the resources the desktop loaded into the X server (what
// xrdb and the desktops' settings daemons write), else the screen's size.
std::optional<double> xResourceDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (resources == nullptr) return std::nullopt;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (database == nullptr) return std::nullopt;
  std::optional<double> dpi;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
    dpi = parseDpiResource(value.addr);  // Xrm keeps string values NUL-terminated
  }
  XrmDestroyDatabase(database);
  return dpi;
}

// SDL 2.26 reports no density under X11, and its own connection to the
// server is out of reach before a window exists: a short connection of our
// own reads what the desktop set.
std::optional<double> xDpi() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return std::nullopt;
  std::optional<double> dpi = xResourceDpi(display);
  if (!dpi) {
    const int screen = DefaultScreen(display);
    dpi = dpiFromScreenSize(DisplayWidth(display, screen), DisplayWidthMM(display, screen));
  }
  XCloseDisplay(display);
  return dpi;
}

std::optional<double> sdlDpi() {
  float horizontal = 0;
  if (SDL_GetDisplayDPI(0, nullptr, &horizontal, nullptr) != 0 || horizontal <= 0) return std::nullopt;
  return horizontal;
}

}  // namespace

int desktopScale(int width, int height) {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool x11 = driver != nullptr && std::string_view(driver) == "x11";
  const double dpi = (x11 ? xDpi() : sdlDpi()).value_or(kBaseDpi);
  // The window opens on the first display; its panels and docks are left free.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
  return windowScale(dpi, {width, height}, {usable.w, usable.h});
}

}  // namespace gulpo::sdl
