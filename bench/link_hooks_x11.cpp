// The Xlib calls of the game's own X11 present, wrapped as link_hooks.h says;
// apart from the rest, since Xlib's macros (None, Picture, Font) clash with
// the game's names.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <unordered_set>

#include "link_hooks.h"

namespace {
uint64_t bytesOf(const XImage* image, unsigned width, unsigned height) {
  return uint64_t{width} * height * static_cast<uint64_t>(image->bits_per_pixel / 8);
}

// Pixmaps are drawn into too (the window's background before it is first
// shown): puts into them are no frames.
std::unordered_set<Drawable>& pixmaps() {
  static std::unordered_set<Drawable> made;
  return made;
}
}  // namespace

extern "C" {
Bool __real_XShmPutImage(Display* display, Drawable d, GC gc, XImage* image, int src_x, int src_y, int dst_x, int dst_y,
                         unsigned width, unsigned height, Bool send_event);
int __real_XPutImage(Display* display, Drawable d, GC gc, XImage* image, int src_x, int src_y, int dst_x, int dst_y,
                     unsigned width, unsigned height);
int __real_XFlush(Display* display);
void __real__XSend(Display* display, const char* data, long size);
Pixmap __real_XCreatePixmap(Display* display, Drawable d, unsigned width, unsigned height, unsigned depth);

Pixmap __wrap_XCreatePixmap(Display* display, Drawable d, unsigned width, unsigned height, unsigned depth) {
  const Pixmap pixmap = __real_XCreatePixmap(display, d, width, height, depth);
  pixmaps().insert(pixmap);
  return pixmap;
}

Bool __wrap_XShmPutImage(Display* display, Drawable d, GC gc, XImage* image, int src_x, int src_y, int dst_x, int dst_y,
                         unsigned width, unsigned height, Bool send_event) {
  if (pixmaps().count(d) == 0) gulpo::bench::imagePut(bytesOf(image, width, height), dst_x, dst_y, width, height);
  return __real_XShmPutImage(display, d, gc, image, src_x, src_y, dst_x, dst_y, width, height, send_event);
}

int __wrap_XPutImage(Display* display, Drawable d, GC gc, XImage* image, int src_x, int src_y, int dst_x, int dst_y,
                     unsigned width, unsigned height) {
  if (pixmaps().count(d) == 0) gulpo::bench::imagePut(bytesOf(image, width, height), dst_x, dst_y, width, height);
  return __real_XPutImage(display, d, gc, image, src_x, src_y, dst_x, dst_y, width, height);
}

int __wrap_XFlush(Display* display) {
  gulpo::bench::displayFlushed();
  return __real_XFlush(display);
}

// The present sends its frame with Xlib's send alone (x11_flush.h).
void __wrap__XSend(Display* display, const char* data, long size) {
  gulpo::bench::displayFlushed();
  __real__XSend(display, data, size);
}
}
