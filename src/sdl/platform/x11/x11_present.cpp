/*
 * Draws the game into an SDL surface in the window's packed pixel format and sends changed areas
 * to the X window as images. openX11Present accepts only true- or direct-colour visuals in host
 * byte order whose masks PixelPacking serves, then calls renew to build canvas and images. Each
 * send clips the areas to the canvas, copies or packs them into the image whose turn it is, queues
 * the puts and flushes without reading. windowResized, or a canvas that no longer fits, makes
 * outdated() true so that renew rebuilds at the new size.
 */
#include "sdl/platform/x11/x11_present.h"

#include <SDL_syswm.h>

#include <bit>
#include <cstring>
#include <vector>

#include "sdl/platform/x11/pixel_packing.h"
#include "sdl/platform/x11/x11_flush.h"
#include "sdl/platform/x11/x11_image.h"
#include "sdl/platform/x11/x11_window.h"

namespace gulpo::sdl {

namespace {

// The last pixmap format listed for this depth gives its bits per pixel; 0 where the server lists
// none.
int bitsPerPixel(Display* display, int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  int bits = 0;
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
  }
  if (formats != nullptr) XFree(formats);
  return bits;
}

class X11Present final : public Present {
 public:
  X11Present(SDL_Window* window, Display* display, Visual* visual, int depth, const PixelPacking& packing)
      : window_(window),
        display_(display),
        visual_(visual),
        depth_(depth),
        packing_(packing),
        shared_(sharedMemoryUsable(display)) {}

  ~X11Present() override {
    images_[0].reset();
    images_[1].reset();
    if (gc_ != nullptr) XFreeGC(display_, gc_);
  }

  SDL_Surface* canvas() override { return canvas_.get(); }
  void windowResized() override { stale_ = true; }
  bool outdated() override { return stale_ || !canvas_ || !canvasFitsWindow(window_, *canvas_); }
  bool renew() override;
  void send(const std::vector<PixelRect>& areas) override;

 private:
  void copyToImage(const X11Image& image, const PixelRect& area) const;

  SDL_Window* window_;
  Display* display_;
  Visual* visual_;
  int depth_;
  PixelPacking packing_;
  bool shared_;  // MIT-SHM, until the server refuses to attach
  Window xwindow_ = 0;
  GC gc_ = nullptr;
  SurfacePtr canvas_;
  // Two shared images take turns; a plain one is copied out by Xlib at once.
  std::unique_ptr<X11Image> images_[2];
  int nextImage_ = 0;
  bool stale_ = false;
  std::vector<PixelRect> cut_;  // kept to reuse its storage
};

bool X11Present::renew() {
  stale_ = false;
  images_[0].reset();
  images_[1].reset();
  canvas_.reset();
  if (!x11Window(window_, display_, xwindow_)) return false;
  // One GC serves every renew; display_ and xwindow_ are looked up again each time.
  if (gc_ == nullptr) gc_ = XCreateGC(display_, xwindow_, 0, nullptr);
  int width = 0;
  int height = 0;
  SDL_GetWindowSizeInPixels(window_, &width, &height);
  if (width <= 0 || height <= 0) return false;
  canvas_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(packing_.canvasFormat()),
                                               packing_.canvasFormat()));
  if (!canvas_) return false;
  // The first image settles sharing: if the server refused the segment, shared_ turns false for
  // good and only one plain image is made, leaving images_[1] null.
  for (auto& image : images_) {
    image = std::make_unique<X11Image>(display_, visual_, depth_, width, height, shared_);
    if (!image->valid()) return false;
    shared_ = image->shared();
    if (!shared_) break;
  }
  nextImage_ = 0;
  return true;
}

void X11Present::copyToImage(const X11Image& image, const PixelRect& area) const {
  const int bytes = packing_.bytesPerPixel();
  const auto rowOf = [&](int y) {
    return static_cast<const char*>(canvas_->pixels) + static_cast<long>(y) * canvas_->pitch +
           static_cast<long>(area.x) * bytes;
  };
  if (!packing_.copiesAsIs()) {
    if (area.h <= 0) return;
    // Conversion path: the image's row stride is the distance between its rows, which can differ
    // from the canvas pitch.
    packing_.packRows(rowOf(area.y), canvas_->pitch, image.row(area.y) + static_cast<long>(area.x) * bytes,
                      image.row(1) - image.row(0), area.w, area.h);
    return;
  }
  for (int y = area.y; y < area.y + area.h; ++y) {
    std::memcpy(image.row(y) + static_cast<long>(area.x) * bytes, rowOf(y),
                static_cast<size_t>(area.w) * static_cast<size_t>(bytes));
  }
}

void X11Present::send(const std::vector<PixelRect>& areas) {
  if (!canvas_ || !images_[0]) return;
  // Nothing leaves the canvas, which is the window's size.
  const PixelRect whole{0, 0, canvas_->w, canvas_->h};
  cut_.clear();
  // An empty list stands for the whole canvas.
  if (areas.empty()) cut_.push_back(whole);
  for (const PixelRect& area : areas) {
    // Clipped to the canvas: an area {-10, 0, 50, 20} on a 640 by 480 canvas becomes {0, 0, 40,
    // 20}; areas wholly outside are dropped.
    const PixelRect cut = intersect(area, whole);
    if (!empty(cut)) cut_.push_back(cut);
  }
  if (cut_.empty()) return;
  const X11Image& image = *images_[nextImage_];
  // Turns alternate only with two shared images, so the one handed over now is rewritten a send
  // later.
  if (images_[1]) nextImage_ ^= 1;
  for (const PixelRect& area : cut_) copyToImage(image, area);
  for (const PixelRect& area : cut_) image.put(xwindow_, gc_, area.x, area.y, area.w, area.h);
  // Sent without reading events, and marked so the wait knows nothing is left unflushed.
  flushRequests(display_);
}

}  // namespace

std::unique_ptr<Present> openX11Present(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!x11Window(window, display, xwindow)) return nullptr;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, xwindow, &attributes) == 0 || attributes.visual == nullptr) return nullptr;
  Visual* visual = attributes.visual;
  // SDL gives a direct-colour visual a colour map of straight ramps: its
  // pixels then mean what a true-colour visual's do.
  if (visual->c_class != TrueColor && visual->c_class != DirectColor) return nullptr;
  // The images are written in this machine's byte order.
  const int hostOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  // A server on the other byte order gets no present; SDL's own ways apply.
  if (ImageByteOrder(display) != hostOrder) return nullptr;
  const auto packing = PixelPacking::forVisual(
      {attributes.depth, bitsPerPixel(display, attributes.depth), static_cast<uint32_t>(visual->red_mask),
       static_cast<uint32_t>(visual->green_mask), static_cast<uint32_t>(visual->blue_mask)});
  if (!packing) return nullptr;
  auto present = std::make_unique<X11Present>(window, display, visual, attributes.depth, *packing);
  // A window of zero size, or any image that cannot be made, fails the whole present.
  if (!present->renew()) return nullptr;
  return present;
}

}  // namespace gulpo::sdl
