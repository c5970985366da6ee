#include "sdl/platform/x11/x11_flush.h"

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
  XFlush(display);
  mark = {display, NextRequest(display)};
}

bool requestsUnflushed(Display* display) { return mark.display != display || NextRequest(display) != mark.flushedBefore; }

}  // namespace gulpo::sdl
