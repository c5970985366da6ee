#include "sdl/platform/x11/x11_flush.h"

// _XSend is the send that XFlush and every extension library use; its
// header is the one Xlib ships for extensions.
#include <X11/Xlibint.h>

namespace gulpo::sdl {

namespace {

// Only the loop's thread flushes the window's display.
struct FlushMark {
  Display* display = nullptr;
  unsigned long flushedBefore = 0;  // X11's number for the first request not flushed
};
FlushMark mark;

}  // namespace

void flushRequests(Display* display) {
  LockDisplay(display);
  _XSend(display, nullptr, 0);
  UnlockDisplay(display);
  mark = {display, NextRequest(display)};
}

bool requestsUnflushed(Display* display) {
  return mark.display != display || NextRequest(display) != mark.flushedBefore;
}

}  // namespace gulpo::sdl
