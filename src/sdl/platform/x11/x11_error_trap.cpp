/*
 * A process-wide flag, cleared when a trap starts and set by the handler it installs, records
 * whether any X error arrived meanwhile.
 */
#include "sdl/platform/x11/x11_error_trap.h"

namespace gulpo::sdl {

namespace {

bool errorCaught = false;

int noteError(Display*, XErrorEvent*) {
  errorCaught = true;
  return 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) {
  XSync(display, False);
  errorCaught = false;
  previous_ = XSetErrorHandler(noteError);
}

X11ErrorTrap::~X11ErrorTrap() { XSetErrorHandler(previous_); }

bool X11ErrorTrap::caught() const { return errorCaught; }

}  // namespace gulpo::sdl
