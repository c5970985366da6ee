// One image of the window's visual in the client's memory, sent to a window
// through MIT-SHM where it can be, else with XPutImage.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#undef min
#undef max

namespace gulpo::sdl {

class X11Image {
 public:
  // An image of width x height pixels; shared with the server when `shared`
  // and the server attaches the segment. Check valid().
  X11Image(Display* display, Visual* visual, int depth, int width, int height, bool shared);
  ~X11Image();
  X11Image(const X11Image&) = delete;
  X11Image& operator=(const X11Image&) = delete;

  bool valid() const { return image_ != nullptr; }
  bool shared() const { return shared_; }
  char* row(int y) const { return image_->data + static_cast<long>(y) * image_->bytes_per_line; }
  // Queues one area for the window; nothing waits for the server.
  void put(Drawable window, GC gc, int x, int y, int width, int height) const;

 private:
  bool attachShared(Visual* visual, int depth, int width, int height);
  bool serverSeesOurMemory();

  Display* display_;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool shared_ = false;
};

// An image of width x height pixels in the client's memory, which
// XDestroyImage frees with it; null where either cannot be had.
XImage* createClientImage(Display* display, Visual* visual, int depth, int width, int height);

// Whether the server offers MIT-SHM and is on this machine: a remote server
// may advertise it and still never see our memory.
bool sharedMemoryUsable(Display* display);

}  // namespace gulpo::sdl
