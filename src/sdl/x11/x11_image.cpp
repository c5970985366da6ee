#include "sdl/x11/x11_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace gulpo::sdl {

namespace {

// Xlib reports errors to one handler for the whole process, which gets no
// pointer of ours: the attach's check below is all that sets this.
bool attachRefused = false;

int noteAttachRefused(Display*, XErrorEvent*) {
  attachRefused = true;
  return 0;
}

}  // namespace

bool sharedMemoryUsable(Display* display) {
  if (XShmQueryExtension(display) != True) return false;
  const char* name = DisplayString(display);
  return name != nullptr && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

X11Image::X11Image(Display* display, Visual* visual, int depth, int width, int height, bool shared)
    : display_(display) {
  if (shared && attachShared(visual, depth, width, height)) return;
  image_ = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                        static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (image_ == nullptr) return;
  // XDestroyImage frees it with free().
  image_->data =
      static_cast<char*>(std::malloc(static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(height)));
  if (image_->data == nullptr) {
    XDestroyImage(image_);
    image_ = nullptr;
  }
}

// A server that advertises MIT-SHM may still fail to attach (another machine
// behind a tunnel, another IPC namespace): it answers BadAccess, caught here
// at the cost of one round trip per image made.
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
  segment_.readOnly = False;

  XSync(display_, False);  // errors of earlier requests are not the attach's
  attachRefused = false;
  const XErrorHandler previous = XSetErrorHandler(noteAttachRefused);
  XShmAttach(display_, &segment_);
  XSync(display_, False);
  XSetErrorHandler(previous);
  // Marked for removal now, it goes once both sides let go, even if the
  // process is killed.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (attachRefused) {
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  shared_ = true;
  return true;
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
