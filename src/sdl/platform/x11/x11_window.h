// The X11 side of an SDL window: its display connection and window id, for
// the few things the game asks of X itself (its present, the window's
// background and hints, the window manager's fullscreen).
#pragma once

#include <X11/Xlib.h>

struct SDL_Window;

namespace gulpo::sdl {

// The X11 display and window of `window`; false where SDL drew it on
// another window system.
bool x11Window(SDL_Window* window, Display*& display, Window& xwindow);

}  // namespace gulpo::sdl
