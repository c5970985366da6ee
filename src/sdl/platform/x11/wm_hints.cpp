/*
 * Sets the Motif hints property on the SDL window's X window, allowing only moving and closing,
 * with a border, title and menu, so that window managers reading it leave out minimise and
 * maximise boxes.
 */
#include "sdl/platform/x11/wm_hints.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "sdl/platform/x11/x11_window.h"

namespace gulpo::sdl {

void requestCloseBoxOnly(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  // Not an X11 window: nothing is set.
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
  // Sends the request now rather than waiting for Xlib's next flush.
  XFlush(display);
}

}  // namespace gulpo::sdl
