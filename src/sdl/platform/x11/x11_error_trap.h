// Catching the X errors of a few requests that may fail (a window that may be
// gone, a shared segment the server may refuse). Xlib reports protocol
// errors to one handler for the whole process, which gets no pointer of
// ours, so one trap lives at a time, on the thread that talks to the server.
#pragma once

#include <X11/Xlib.h>

namespace gulpo::sdl {

class X11ErrorTrap {
 public:
  // Syncs first, so that the errors of earlier requests are not this trap's.
  explicit X11ErrorTrap(Display* display);
  // Puts the handler before it back.
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Whether an error came for a request made since; only those the server
  // has answered by now (after an XSync, or a request with a reply) count.
  bool caught() const;

 private:
  XErrorHandler previous_;
};

}  // namespace gulpo::sdl
