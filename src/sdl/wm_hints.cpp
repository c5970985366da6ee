/*
 * Sets the _MOTIF_WM_HINTS property so that an X11 window manager offers only moving and closing
 * the window, with a border, a title and a menu. On other video drivers, or when the window's X
 * display and id cannot be had, it does nothing.
 */
#include "sdl/wm_hints.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "sdl/x11/x11_window.h"
#endif

namespace gulpo::sdl {

void requestCloseBoxOnly([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;
  Window xwindow = 0;
  if (!x11Window(window, display, xwindow)) return;

  // The property's layout: five longs, of which the first three matter here.
  constexpr unsigned long kHintsFunctions = 1, kHintsDecorations = 2;
  constexpr unsigned long kFuncMove = 4, kFuncClose = 32;
  constexpr unsigned long kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16;
  const unsigned long hints[5] = {kHintsFunctions | kHintsDecorations, kFuncMove | kFuncClose,
                                  kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
  const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, xwindow, motifHints, motifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
  // Flushed so the property reaches the server now, not with some later buffered request.
  XFlush(display);
#endif
}

}  // namespace gulpo::sdl
