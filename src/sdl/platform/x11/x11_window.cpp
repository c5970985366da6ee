/*
 * Looks up the X11 display connection and window id behind an SDL window, through SDL's
 * window-manager info.
 */
#include "sdl/platform/x11/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace gulpo::sdl {

bool x11Window(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // On failure or on another window system, `display` and `xwindow` are left as the caller had
  // them.
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

}  // namespace gulpo::sdl
