#include "sdl/platform/framebuffer/framebuffer_present.h"

#include <vector>

namespace gulpo::sdl {

namespace {

// SDL replaces the window's framebuffer when the window's size changes, or
// when it finds the old one invalid; the renderer must never draw into one
// SDL freed.
class FramebufferPresent final : public Present {
 public:
  explicit FramebufferPresent(SDL_Window* window) : window_(window) {}

  SDL_Surface* canvas() override { return surface_; }
  void windowResized() override { stale_ = surface_ != nullptr; }
  bool outdated() override { return stale_ || SDL_GetWindowSurface(window_) != surface_; }
  bool renew() override {
    stale_ = false;
    surface_ = SDL_GetWindowSurface(window_);
    return surface_ != nullptr;
  }
  void send(const std::vector<PixelRect>& areas) override {
    if (areas.empty()) {
      SDL_UpdateWindowSurface(window_);
      return;
    }
    rects_.clear();
    for (const PixelRect& a : areas) rects_.push_back({a.x, a.y, a.w, a.h});
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  }

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;  // owned by SDL
  bool stale_ = false;
  std::vector<SDL_Rect> rects_;  // kept to reuse its storage
};

}  // namespace

std::unique_ptr<Present> openFramebufferPresent(SDL_Window* window) {
  auto present = std::make_unique<FramebufferPresent>(window);
  if (!present->renew()) return nullptr;
  return present;
}

}  // namespace gulpo::sdl
