#include "sdl/platform/x11/x11_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "sdl/platform/x11/x11_error_trap.h"

namespace gulpo::sdl {

bool sharedMemoryUsable(Display* display) {
  if (XShmQueryExtension(display) != True) return false;
  const char* name = DisplayString(display);
  return name != nullptr && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

X11Image::X11Image(Display* display, Visual* visual, int depth, int width, int height, bool shared)
    : display_(display) {
  if (shared && attachShared(visual, depth, width, height)) return;
  image_ = createClientImage(display, visual, depth, width, height);
}

XImage* createClientImage(Display* display, Visual* visual, int depth, int width, int height) {
  XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (image == nullptr) return nullptr;
  // XDestroyImage frees it with free().
  image->data =
      static_cast<char*>(std::malloc(static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height)));
  if (image->data == nullptr) {
    XDestroyImage(image);
    return nullptr;
  }
  return image;
}

// A server that advertises MIT-SHM may still fail to attach (another machine
// behind a tunnel, another IPC namespace): it answers BadAccess. Worse, a
// server in another IPC namespace may hold a segment of its own under our
// segment's id and attach that one: everything put would then show its bytes.
// So the attach is trusted only once the server has shown back a pattern
// written into our memory; both are settled by one round trip per image made.
bool X11Image::attachShared(Visual* visual, int depth, int width, int height) {
  image_ = XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment_,
                           static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (image_ == nullptr) return false;
  segment_.shmid =
      shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(height), IPC_CREAT | 0600);
  void* memory = segment_.shmid < 0 ? nullptr : shmat(segment_.shmid, nullptr, 0);
  // shmat fails with the address -1.
  if (memory == nullptr || reinterpret_cast<intptr_t>(memory) == -1) {
    if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  segment_.shmaddr = image_->data = static_cast<char*>(memory);
  // The server only ever reads it: a wrong attach (below) can never write.
  segment_.readOnly = True;

  bool attachRefused = false;
  bool seesOurMemory = false;
  {
    const X11ErrorTrap trap(display_);
    XShmAttach(display_, &segment_);
    seesOurMemory = serverSeesOurMemory();
    attachRefused = trap.caught();
  }
  // Marked for removal now, it goes once both sides let go, even if the
  // process is killed.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (attachRefused || !seesOurMemory) {
    if (!attachRefused) XShmDetach(display_, &segment_);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  shared_ = true;
  return true;
}

// Puts the image's first pixels, freshly written, into a small pixmap through
// the segment just attached and reads them back. The pattern comes from the
// clock, so that no other program's segment holds it by chance, and its two
// pixels are complements, so that no flat fill matches it. Errors of the put
// reach the attach's error trap before the reply.
bool X11Image::serverSeesOurMemory() {
  const int width = image_->width < 2 ? 1 : 2;
  const unsigned long planes = image_->depth >= 32 ? 0xFFFFFFFFUL : (1UL << image_->depth) - 1;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const unsigned long pattern = static_cast<unsigned long>(now.tv_nsec) * 2654435761UL;
  for (int x = 0; x < width; ++x) XPutPixel(image_, x, 0, (x == 0 ? pattern : ~pattern) & planes);

  const Window root = RootWindow(display_, DefaultScreen(display_));
  const Pixmap pixmap =
      XCreatePixmap(display_, root, static_cast<unsigned>(width), 1, static_cast<unsigned>(image_->depth));
  const GC gc = XCreateGC(display_, pixmap, 0, nullptr);
  XShmPutImage(display_, pixmap, gc, image_, 0, 0, 0, 0, static_cast<unsigned>(width), 1, False);
  XImage* shown = XGetImage(display_, pixmap, 0, 0, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
  XFreeGC(display_, gc);
  XFreePixmap(display_, pixmap);
  if (shown == nullptr) return false;
  bool same = true;
  for (int x = 0; x < width; ++x)
    same = same && (XGetPixel(shown, x, 0) & planes) == (XGetPixel(image_, x, 0) & planes);
  XDestroyImage(shown);
  return same;
}

X11Image::~X11Image() {
  if (image_ == nullptr) return;
  if (shared_) {
    XShmDetach(display_, &segment_);
    image_->data = nullptr;
    XDestroyImage(image_);
    shmdt(segment_.shmaddr);
  } else {
    XDestroyImage(image_);
  }
}

void X11Image::put(Drawable window, GC gc, int x, int y, int width, int height) const {
  if (shared_) {
    XShmPutImage(display_, window, gc, image_, x, y, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                 False);
  } else {
    XPutImage(display_, window, gc, image_, x, y, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  }
}

}  // namespace gulpo::sdl
