#include "sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace gulpo::sdl {

namespace {

// Xlib's own handler: it prints the error and exits. Set once, before SDL
// installs its handler on top of ours.
XErrorHandler defaultHandler = nullptr;

int onXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return defaultHandler != nullptr ? defaultHandler(display, error) : 0;
}

}  // namespace

void ignoreWakeupsToAClosedWindow() {
  XErrorHandler previous = XSetErrorHandler(onXError);
  if (previous != onXError) defaultHandler = previous;
}

}  // namespace gulpo::sdl
