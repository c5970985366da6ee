#include "sdl/desktop_scale.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <poll.h>

#include <optional>
#include <string_view>

#include "screen/window_scale.h"
#include "sdl/monotonic_clock.h"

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

// How long a window manager gets to say how large its frame will be.
constexpr int64_t kFrameAnswerNanos = 200 * kNanosPerMs;

bool windowManagerSupports(Display* display, Atom feature) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                         &count, &after, &data) != Success ||
      data == nullptr) {
    return false;
  }
  bool found = false;
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == feature;
  XFree(data);
  return found;
}

std::optional<PixelSize> readFrameExtents(Display* display, Window window, Atom extents) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
          Success ||
      data == nullptr) {
    return std::nullopt;
  }
  std::optional<PixelSize> frame;
  if (count == 4 && format == 32) {
    const auto* v = reinterpret_cast<const long*>(data);  // left, right, top, bottom
    if (v[0] >= 0 && v[1] >= 0 && v[2] >= 0 && v[3] >= 0 && v[0] + v[1] < 4096 && v[2] + v[3] < 4096) {
      frame = PixelSize{static_cast<int>(v[0] + v[1]), static_cast<int>(v[2] + v[3])};
    }
  }
  XFree(data);
  return frame;
}

// The frame the window manager will put around a window of ours: asked for
// a window not yet shown (_NET_REQUEST_FRAME_EXTENTS), waited for briefly.
// Nothing from a window manager that does not answer that question.
std::optional<PixelSize> xFrameExtents(Display* display) {
  const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  if (!windowManagerSupports(display, request)) return std::nullopt;
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  const Window root = DefaultRootWindow(display);
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  const Window probe = XCreateWindow(display, root, 0, 0, 100, 100, 0, CopyFromParent, InputOutput, CopyFromParent,
                                     CWEventMask, &attributes);
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = probe;
  message.xclient.message_type = request;
  message.xclient.format = 32;
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
  XFlush(display);

  std::optional<PixelSize> frame;
  const int64_t deadline = monotonicNanoseconds() + kFrameAnswerNanos;
  while (!frame) {
    XEvent event{};
    while (!frame && XCheckTypedWindowEvent(display, probe, PropertyNotify, &event)) {
      if (event.xproperty.atom == extents) frame = readFrameExtents(display, probe, extents);
    }
    const int64_t left = deadline - monotonicNanoseconds();
    if (frame || left <= 0) break;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left / kNanosPerMs) + 1);
  }
  XDestroyWindow(display, probe);
  return frame;
}

struct XDesktop {
  std::optional<double> dpi;
  std::optional<PixelSize> frame;
};

// SDL 2.26 reports no density under X11, and its own connection to the
// server is out of reach before a window exists: a short connection of our
// own reads what the desktop set.
XDesktop xDesktop() {
  XDesktop desktop;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return desktop;
  desktop.dpi = xResourceDpi(display);
  if (!desktop.dpi) {
    const int screen = DefaultScreen(display);
    desktop.dpi = dpiFromScreenSize(DisplayWidth(display, screen), DisplayWidthMM(display, screen));
  }
  desktop.frame = xFrameExtents(display);
  XCloseDisplay(display);
  return desktop;
}

std::optional<double> sdlDpi() {
  float horizontal = 0;
  if (SDL_GetDisplayDPI(0, nullptr, &horizontal, nullptr) != 0 || horizontal <= 0) return std::nullopt;
  return horizontal;
}

}  // namespace

namespace {

std::string_view videoDriver() {
  const char* name = SDL_GetCurrentVideoDriver();
  return name != nullptr ? name : "";
}

// The window opens on the first display; its panels and docks are left free.
PixelSize usableArea() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
  return {usable.w, usable.h};
}

}  // namespace

int desktopScale(int width, int height) {
  const std::string_view driver = videoDriver();
  // A Wayland compositor scales windows itself, by the output's scale: the
  // window asks for a drawable at that scale rather than a larger size.
  if (driver == "wayland") return 1;
  XDesktop desktop;
  if (driver == "x11") {
    desktop = xDesktop();
  } else {
    desktop.dpi = sdlDpi();
  }
  return windowScale(desktop.dpi.value_or(kBaseDpi), {width, height}, usableArea(), desktop.frame);
}

int askedScale(int asked, int width, int height) {
  // Only the window manager's frame matters here, not the density.
  const std::optional<PixelSize> frame = videoDriver() == "x11" ? xDesktop().frame : std::nullopt;
  return fittingScale(asked, {width, height}, usableArea(), frame);
}

}  // namespace gulpo::sdl
