#include "sdl/platform/x11/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <poll.h>

#include <algorithm>
#include <optional>

#include "host/monotonic_clock.h"
#include "screen/window_scale.h"
#include "sdl/platform/x11/x11_property.h"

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
constexpr int64_t kFrameAnswerNanos = 200 * host::kNanosPerMs;

bool windowManagerSupports(Display* display, Atom feature) {
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  const auto atoms = readProperty32(display, DefaultRootWindow(display), supported, XA_ATOM, 4096);
  return atoms && std::find(atoms->begin(), atoms->end(), feature) != atoms->end();
}

std::optional<PixelSize> readFrameExtents(Display* display, Window window, Atom extents) {
  const auto v = readProperty32(display, window, extents, XA_CARDINAL, 4);  // left, right, top, bottom
  // Each side below the limit first, so that the sums cannot wrap.
  constexpr unsigned long kLimit = 4096;
  if (!v || v->size() != 4 || std::any_of(v->begin(), v->end(), [](unsigned long side) { return side >= kLimit; })) {
    return std::nullopt;
  }
  const unsigned long width = (*v)[0] + (*v)[1];
  const unsigned long height = (*v)[2] + (*v)[3];
  if (width >= kLimit || height >= kLimit) return std::nullopt;
  return PixelSize{static_cast<int>(width), static_cast<int>(height)};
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
  const int64_t deadline = host::monotonicNanoseconds() + kFrameAnswerNanos;
  while (!frame) {
    XEvent event{};
    while (!frame && XCheckTypedWindowEvent(display, probe, PropertyNotify, &event)) {
      if (event.xproperty.atom == extents) frame = readFrameExtents(display, probe, extents);
    }
    const int64_t left = deadline - host::monotonicNanoseconds();
    if (frame || left <= 0) break;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left / host::kNanosPerMs) + 1);
  }
  XDestroyWindow(display, probe);
  return frame;
}

}  // namespace

DesktopFacts x11Desktop() {
  DesktopFacts desktop;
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

}  // namespace gulpo::sdl
