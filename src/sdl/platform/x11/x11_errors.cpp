#include "sdl/platform/x11/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <cstdio>

#include "host/shown_environment.h"
#include "host/stderr_capture.h"
#include "sdl/platform/last_words.h"

namespace gulpo::sdl {

namespace {

// Xlib's own handler: it prints the error and exits. Set once, before SDL
// installs its handler on top of ours.
XErrorHandler defaultHandler = nullptr;

int onXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return defaultHandler != nullptr ? defaultHandler(display, error) : 0;
}

int onLostConnection(Display*) {
  // Anything the last words do that meets the lost server again ends here
  // at once. (errno says nothing worth repeating by now: Xlib has gone on
  // after the read that failed.)
  static bool ending = false;
  if (!ending) {
    ending = true;
    sayLastWords();
    // The sound device's opening may hold standard error back right now.
    host::StderrCapture::releaseForEnd();
    std::fprintf(stderr, "gulpo: lost the connection to the X server (%s)\n", host::shownVariable("DISPLAY").c_str());
  }
  std::fflush(nullptr);
  // Not exit(): nothing of SDL's or the libraries' may run its cleanup
  // against a connection that is gone.
  _exit(1);
}

}  // namespace

void ignoreWakeupsToAClosedWindow() {
  XErrorHandler previous = XSetErrorHandler(onXError);
  if (previous != onXError) defaultHandler = previous;
}

void endOnLostXServer() { XSetIOErrorHandler(onLostConnection); }

}  // namespace gulpo::sdl
