#include "sdl/game_window.h"

#include <string>

#include "art/pictures.h"
#include "scene/scene.h"
#include "sdl/wm_hints.h"
#include "ui/layout.h"

namespace gulpo::sdl {

namespace {

void setIcon(SDL_Window* window) {
  const art::Bitmap& icon = art::windowIcon();
  // SDL copies the pixels; it only wants them writable by its signature.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<art::Rgba*>(icon.pixels.data()), icon.width,
                                                        icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (surface) SDL_SetWindowIcon(window, surface.get());
}

}  // namespace

GameWindow::GameWindow(int scale) {
  const int width = toPixels(kClientWidth, scale);
  const int height = toPixels(kClientHeight, scale);
  const std::string caption(kWindowCaption);
  window_.reset(SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_HIDDEN));
  if (!window_) throw SdlError("SDL_CreateWindow");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) throw SdlError("SDL_CreateRenderer");

  // Not resizable: the minimum and the maximum size are the client size.
  SDL_SetWindowMinimumSize(window_.get(), width, height);
  SDL_SetWindowMaximumSize(window_.get(), width, height);
  requestCloseBoxOnly(window_.get());
  setIcon(window_.get());
  SDL_ShowWindow(window_.get());
}

}  // namespace gulpo::sdl
