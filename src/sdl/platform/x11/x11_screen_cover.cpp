#include "sdl/platform/x11/x11_screen_cover.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "sdl/platform/x11/x11_error_trap.h"
#include "sdl/platform/x11/x11_property.h"
#include "sdl/platform/x11/x11_window.h"

namespace gulpo::sdl {

namespace {

// The window that `holder`'s _NET_SUPPORTING_WM_CHECK names, or None.
Window supportingWindow(Display* display, Window holder, Atom check) {
  const auto named = readProperty32(display, holder, check, XA_WINDOW, 1);
  return named && named->size() == 1 ? static_cast<Window>(named->front()) : None;
}

// SDL keeps the window's size and place from the server's ConfigureNotify:
// read it now, so that the next frame is drawn for the new size.
void letSdlSee(Display* display) {
  XSync(display, False);
  SDL_PumpEvents();
}

}  // namespace

bool x11WithoutWindowManager(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!x11Window(window, display, xwindow)) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const Window root = DefaultRootWindow(display);
  const Window named = supportingWindow(display, root, check);
  if (named == None) return true;
  // A window manager that died leaves the root's property behind, naming a
  // window that is gone.
  const X11ErrorTrap windowGone(display);
  const Window itself = supportingWindow(display, named, check);
  XSync(display, False);
  return windowGone.caught() || itself != named;
}

bool coverScreen(SDL_Window* window, SDL_Rect& before) {
  Display* display = nullptr;
  Window xwindow = 0;
  SDL_Rect screen{};
  if (!x11Window(window, display, xwindow) || SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) {
    return false;
  }
  // Without a window manager the window is a child of the root: its place
  // is the root's coordinates.
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, xwindow, &attributes) == 0) return false;
  before = {attributes.x, attributes.y, attributes.width, attributes.height};
  XMoveResizeWindow(display, xwindow, screen.x, screen.y, static_cast<unsigned>(screen.w),
                    static_cast<unsigned>(screen.h));
  XRaiseWindow(display, xwindow);
  letSdlSee(display);
  return true;
}

void uncoverScreen(SDL_Window* window, const SDL_Rect& before) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!x11Window(window, display, xwindow)) return;
  XMoveResizeWindow(display, xwindow, before.x, before.y, static_cast<unsigned>(before.w),
                    static_cast<unsigned>(before.h));
  letSdlSee(display);
}

}  // namespace gulpo::sdl
