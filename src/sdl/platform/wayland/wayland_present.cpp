#include "sdl/platform/wayland/wayland_present.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "sdl/platform/wayland/shm_buffer.h"

namespace gulpo::sdl {

namespace {

// Enough for one shown, one waiting to be and one being written; more only
// while a compositor is slow to release them.
constexpr size_t kMostBuffers = 4;
// wl_surface.damage_buffer: damage in the buffer's own pixels.
constexpr uint32_t kDamageBufferSince = 4;

// The whole of `surface` damaged, for a buffer of `width` by `height` pixels
// at `scale` pixels a unit.
void damageWhole(wl_surface* surface, int width, int height, int scale) {
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >= kDamageBufferSince) {
    wl_surface_damage_buffer(surface, 0, 0, width, height);
  } else {
    wl_surface_damage(surface, 0, 0, (width + scale - 1) / scale, (height + scale - 1) / scale);
  }
}

class WaylandPresent final : public Present {
 public:
  WaylandPresent(SDL_Window* window, wl_display* display, wl_surface* parent)
      : window_(window), display_(display), queue_(wl_display_create_queue(display)), parent_(parent) {}

  // A pending callback's queue must outlive it (destroying the queue first
  // crashed on exit), and the buffers their shm: callback, surface, buffers,
  // then the globals and the queue; all while SDL still holds the display
  // and its surface.
  ~WaylandPresent() override {
    dropCallback();
    if (subsurface_ != nullptr) wl_subsurface_destroy(subsurface_);
    if (surface_ != nullptr) wl_surface_destroy(surface_);
    buffers_.clear();
    parentBuffer_.reset();
    if (subcompositor_ != nullptr) wl_subcompositor_destroy(subcompositor_);
    if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
    if (shm_ != nullptr) wl_shm_destroy(shm_);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    wl_display_flush(display_);
    wl_event_queue_destroy(queue_);
  }

  // Binds the globals through a registry of our own, on our queue, and makes
  // the surface the frames go to.
  bool bind();

  SDL_Surface* canvas() override { return canvas_.get(); }
  void windowResized() override { stale_ = true; }
  bool outdated() override { return stale_ || !canvas_ || !canvasFitsWindow(window_, *canvas_); }
  bool renew() override;
  void send(const std::vector<PixelRect>& areas) override;
  bool readyForFrame() const override { return shown_ && callback_ == nullptr; }
  void windowShown(bool shown) override;
  wl_event_queue* queue() const { return queue_; }

 private:
  static void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void globalRemoved(void*, wl_registry*, uint32_t) {}
  static void frameDone(void* data, wl_callback* callback, uint32_t time);
  void dropCallback();
  ShmBuffer* freeBuffer();
  void damage(const PixelRect& area);
  void commitParent();
  void changedSince(const ShmBuffer& shown, std::vector<PixelRect>& areas) const;
  const uint32_t* canvasRow(int y) const {
    return static_cast<const uint32_t*>(canvas_->pixels) +
           static_cast<size_t>(y) * static_cast<size_t>(canvas_->pitch / 4);
  }

  SDL_Window* window_;
  wl_display* display_;
  wl_event_queue* queue_;
  wl_surface* parent_;  // SDL's surface, under ours: the black backing and the title bar
  wl_registry* registry_ = nullptr;
  wl_shm* shm_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  wl_surface* surface_ = nullptr;  // ours, where the frames go, its events on our queue
  wl_subsurface* subsurface_ = nullptr;
  wl_callback* callback_ = nullptr;  // the frame callback asked for last, until it fires
  bool shown_ = true;
  bool stale_ = false;
  bool parentDue_ = true;  // SDL's surface lacks its backing at the window's size
  int scale_ = 1;          // canvas pixels a unit of the window
  SurfacePtr canvas_;
  std::unique_ptr<ShmBuffer> parentBuffer_;
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
  ShmBuffer* shownBuffer_ = nullptr;  // of buffers_, the one last given to our surface
  std::vector<PixelRect> unsent_;     // areas drawn while no buffer was free
};

void WaylandPresent::global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto* self = static_cast<WaylandPresent*>(data);
  if (self->shm_ == nullptr && std::strcmp(interface, wl_shm_interface.name) == 0) {
    self->shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (self->compositor_ == nullptr && std::strcmp(interface, wl_compositor_interface.name) == 0) {
    self->compositor_ = static_cast<wl_compositor*>(
        wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, kDamageBufferSince)));
  } else if (self->subcompositor_ == nullptr && std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
    self->subcompositor_ =
        static_cast<wl_subcompositor*>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
  }
}

bool WaylandPresent::bind() {
  auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), queue_);
  registry_ = wl_display_get_registry(display);
  wl_proxy_wrapper_destroy(display);
  static const wl_registry_listener listener{global, globalRemoved};
  wl_registry_add_listener(registry_, &listener, this);
  if (wl_display_roundtrip_queue(display_, queue_) < 0) return false;
  if (shm_ == nullptr || compositor_ == nullptr || subcompositor_ == nullptr) return false;
  // SDL damages the whole of its own surface after every frame shown (a
  // frame callback of its own), and whatever commits that surface next takes
  // the damage along: the compositor would then redraw the whole window every
  // frame. So the frames go to a surface of ours above it, which SDL never
  // touches; desynchronised, so that its commits show without SDL's.
  surface_ = wl_compositor_create_surface(compositor_);
  subsurface_ = wl_subcompositor_get_subsurface(subcompositor_, surface_, parent_);
  wl_subsurface_set_desync(subsurface_);
  // Pointer and keyboard stay SDL's: it knows no surface of ours.
  wl_region* nowhere = wl_compositor_create_region(compositor_);
  wl_surface_set_input_region(surface_, nowhere);
  wl_region_destroy(nowhere);
  return true;
}

bool WaylandPresent::renew() {
  stale_ = false;
  unsent_.clear();
  int width = 0;
  int height = 0;
  SDL_GetWindowSizeInPixels(window_, &width, &height);
  if (width <= 0 || height <= 0) return false;
  int units = 0;
  SDL_GetWindowSize(window_, &units, nullptr);
  const int scale = units > 0 ? std::max(1, width / units) : 1;
  // The same size again (SDL reports a size change more than once): the
  // buffers and the window's backing stay, only the canvas is new.
  const bool sameSize = canvas_ && parentBuffer_ && canvas_->w == width && canvas_->h == height && scale == scale_;
  canvas_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!canvas_) return false;
  if (sameSize) {
    for (const auto& buffer : buffers_) buffer->oweAll();
    return true;
  }
  buffers_.clear();
  shownBuffer_ = nullptr;
  scale_ = scale;
  wl_surface_set_buffer_scale(surface_, scale_);
  wl_region* opaque = wl_compositor_create_region(compositor_);
  wl_region_add(opaque, 0, 0, width / scale_, height / scale_);
  wl_surface_set_opaque_region(surface_, opaque);
  wl_region_destroy(opaque);
  // SDL's surface sizes the window and maps it: a buffer of the window's
  // size, never written, so black, and hidden under the frames.
  parentBuffer_ = std::make_unique<ShmBuffer>(shm_, width, height);
  parentDue_ = true;
  return parentBuffer_->valid();
}

// Where the canvas differs from what `shown` holds: bands of rows, each as
// wide as its differences. For a whole frame, which the loop sends after
// the canvas was made again or the window shown, though little changed.
void WaylandPresent::changedSince(const ShmBuffer& shown, std::vector<PixelRect>& areas) const {
  const int width = canvas_->w;
  PixelRect band{0, 0, 0, 0};
  for (int y = 0; y < canvas_->h; ++y) {
    const uint32_t* now = canvasRow(y);
    const uint32_t* was = shown.row(y);
    int first = 0;
    while (first < width && now[first] == was[first]) ++first;
    if (first == width) {
      if (!empty(band)) areas.push_back(band);
      band = {0, 0, 0, 0};
      continue;
    }
    int last = width - 1;
    while (now[last] == was[last]) --last;
    if (empty(band)) {
      band = {first, y, last + 1 - first, 1};
    } else {
      const int left = std::min(band.x, first);
      const int right = std::max(band.x + band.w, last + 1);
      band = {left, band.y, right - left, y + 1 - band.y};
    }
  }
  if (!empty(band)) areas.push_back(band);
}

void WaylandPresent::frameDone(void* data, wl_callback* callback, uint32_t) {
  auto* self = static_cast<WaylandPresent*>(data);
  wl_callback_destroy(callback);
  if (self->callback_ == callback) self->callback_ = nullptr;
}

void WaylandPresent::dropCallback() {
  if (callback_ == nullptr) return;
  wl_callback_destroy(callback_);
  callback_ = nullptr;
}

// A hidden window's frame callback never fires: it is dropped, and the next
// frame, whole, is what brings the window back. SDL unmaps its surface when
// it hides the window, so that takes the backing again.
void WaylandPresent::windowShown(bool shown) {
  if (shown && !shown_) parentDue_ = true;
  shown_ = shown;
  if (!shown) dropCallback();
}

// After our surface's commit, so that the window maps with a frame in it.
// SDL's surface is committed with every frame too: libdecor draws the title
// bar on subsurfaces that show only with that commit, whenever SDL dispatches
// the compositor's events, and nothing says when it did. The commit also
// carries SDL's damage of the whole surface, which lies under our opaque
// surface: the compositor redraws none of it.
void WaylandPresent::commitParent() {
  if (!shown_) return;
  if (parentDue_) {
    parentDue_ = false;
    wl_surface_attach(parent_, parentBuffer_->buffer(), 0, 0);
    parentBuffer_->attached();
    damageWhole(parent_, canvas_->w, canvas_->h, scale_);
  }
  wl_surface_commit(parent_);
}

ShmBuffer* WaylandPresent::freeBuffer() {
  for (const auto& buffer : buffers_) {
    if (!buffer->busy()) return buffer.get();
  }
  if (buffers_.size() >= kMostBuffers) return nullptr;
  auto buffer = std::make_unique<ShmBuffer>(shm_, canvas_->w, canvas_->h);
  if (!buffer->valid()) return nullptr;
  buffers_.push_back(std::move(buffer));
  return buffers_.back().get();
}

void WaylandPresent::damage(const PixelRect& area) {
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_)) >= kDamageBufferSince) {
    wl_surface_damage_buffer(surface_, area.x, area.y, area.w, area.h);
    return;
  }
  // In the surface's own units, rounded outwards.
  const int scale = scale_;
  wl_surface_damage(surface_, area.x / scale, area.y / scale, (area.x + area.w + scale - 1) / scale - area.x / scale,
                    (area.y + area.h + scale - 1) / scale - area.y / scale);
}

void WaylandPresent::send(const std::vector<PixelRect>& areas) {
  if (!canvas_) return;
  const PixelRect whole{0, 0, canvas_->w, canvas_->h};
  if (areas.empty()) {
    unsent_.assign(1, whole);
  } else {
    for (const PixelRect& area : areas) {
      const PixelRect cut = intersect(area, whole);
      if (!empty(cut)) unsent_.push_back(cut);
    }
  }
  if (unsent_.empty()) return;
  ShmBuffer* target = freeBuffer();
  if (target == nullptr) return;  // sent with the next frame
  const bool wholeUnsent = std::any_of(unsent_.begin(), unsent_.end(),
                                       [&](const PixelRect& area) { return area.w == whole.w && area.h == whole.h; });
  if (wholeUnsent && shownBuffer_ != nullptr && shownBuffer_->buffer() != nullptr) {
    // Before the target is written: it may be the one shown.
    unsent_.clear();
    changedSince(*shownBuffer_, unsent_);
    if (unsent_.empty()) return;  // nothing to show; the buffers all hold it
  }

  for (const auto& buffer : buffers_) {
    if (buffer.get() == target) continue;
    for (const PixelRect& area : unsent_) buffer->owe(area);
  }
  for (const PixelRect& area : unsent_) target->owe(area);
  const auto copy = [&](const PixelRect& area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
      const auto* from = static_cast<const uint32_t*>(canvas_->pixels) +
                         static_cast<size_t>(y) * static_cast<size_t>(canvas_->pitch / 4) + area.x;
      std::memcpy(target->row(y) + area.x, from, static_cast<size_t>(area.w) * 4);
    }
  };
  if (target->owesAll()) {
    copy(whole);
  } else {
    for (const PixelRect& area : target->owed()) copy(area);
  }
  target->paidUp();

  wl_surface_attach(surface_, target->buffer(), 0, 0);
  target->attached();
  shownBuffer_ = target;
  for (const PixelRect& area : unsent_) damage(area);
  unsent_.clear();
  if (shown_) {
    dropCallback();
    callback_ = wl_surface_frame(surface_);
    static const wl_callback_listener listener{frameDone};
    wl_callback_add_listener(callback_, &listener, this);
  }
  wl_surface_commit(surface_);
  commitParent();
  wl_display_flush(display_);
}

}  // namespace

std::unique_ptr<Present> openWaylandPresent(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
  auto present = std::make_unique<WaylandPresent>(window, info.info.wl.display, info.info.wl.surface);
  if (!present->bind() || !present->renew()) return nullptr;
  return present;
}

wl_event_queue* presentQueue(const Present* present) {
  const auto* wayland = dynamic_cast<const WaylandPresent*>(present);
  return wayland != nullptr ? wayland->queue() : nullptr;
}

}  // namespace gulpo::sdl
