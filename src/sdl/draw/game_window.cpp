#include "sdl/draw/game_window.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "scene/scene.h"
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

GameWindow::GameWindow(int scale) : platform_(currentPlatform()) {
  const int width = toPixels(kClientWidth, scale);
  const int height = toPixels(kClientHeight, scale);
  const std::string caption(kWindowCaption);
  window_.reset(SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) throw SdlError("SDL_CreateWindow");
  makeRenderer();

  int drawnWidth = 0;
  int drawnHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &drawnWidth, &drawnHeight) == 0 && drawnWidth >= 2 * width &&
      drawnHeight >= 2 * height) {
    // Whole multiples only: the pixel art stays crisp; any rest is black.
    pixelScale_ = scale * std::min(drawnWidth / width, drawnHeight / height);
  } else {
    pixelScale_ = scale;
  }

  // Not resizable: the minimum and the maximum size are the client size.
  SDL_SetWindowMinimumSize(window_.get(), width, height);
  SDL_SetWindowMaximumSize(window_.get(), width, height);
  platform_.requestCloseBoxOnly(window_.get());
  setIcon(window_.get());
}

// A software renderer on a canvas of our own is by far the cheapest where no
// GPU helps, and what it draws stays there, so a frame need only send what
// changed. Where no present of ours or SDL's serves the display, any
// renderer SDL has will do.
void GameWindow::makeRenderer() {
  renderer_.reset();
  boardMoved_ = false;
  // A renderer the user names (SDL_RENDER_DRIVER, "opengl" say) is used as
  // asked, in place of ours.
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool ours = named == nullptr || *named == '\0' || std::strcmp(named, "software") == 0;
  if (ours && !present_) present_ = platform_.openPresent(window_.get());
  std::string software = "no present serves this display";
  if (present_) {
    if (present_->outdated() ? present_->renew() : present_->canvas() != nullptr) {
      renderer_.reset(SDL_CreateSoftwareRenderer(present_->canvas()));
      if (renderer_) {
        placeViewport();
        return;
      }
    }
    software = SDL_GetError();
    present_.reset();
  }
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (renderer_) {
    placeViewport();
    return;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  throw NoRenderer(std::string("cannot draw the window on this display (") + (driver != nullptr ? driver : "?") +
                   "): software framebuffer: " + software + "; other renderers: " + SDL_GetError());
}

void GameWindow::placeBoard(const PixelRect& board) {
  if (board.x == board_.x && board.y == board_.y && board.w == board_.w && board.h == board_.h) return;
  board_ = board;
  boardMoved_ = true;
}

void GameWindow::placeViewport() {
  if (empty(board_)) return;
  const SDL_Rect viewport{board_.x, board_.y, board_.w, board_.h};
  SDL_RenderSetViewport(renderer_.get(), &viewport);
}

void GameWindow::present(const std::vector<PixelRect>& areas) {
  if (!present_) {
    SDL_RenderPresent(renderer_.get());
    return;
  }
  SDL_RenderFlush(renderer_.get());
  if (areas.empty() || (board_.x == 0 && board_.y == 0)) {
    present_->send(areas);
    return;
  }
  // The areas are the board's; the canvas is the window's.
  shifted_.clear();
  for (const PixelRect& a : areas) shifted_.push_back({a.x + board_.x, a.y + board_.y, a.w, a.h});
  present_->send(shifted_);
}

void GameWindow::showBlank() {
  if (shown_) return;
  shown_ = true;
  platform_.setBackgroundBlack(window_.get());
  SDL_ShowWindow(window_.get());
}

void GameWindow::showDrawn() {
  if (shown_) return;
  shown_ = true;
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) == 0 && width > 0 && height > 0) {
    std::vector<uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The whole window, black around a board placed in it: SDL reads no
    // more than the viewport (the board).
    SDL_RenderSetViewport(renderer_.get(), nullptr);
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0) {
      platform_.setBackground(window_.get(), argb, width, height);
    }
    placeViewport();
  }
  SDL_ShowWindow(window_.get());
  // Mapped by now: later exposures show black until the next frame, not a
  // stale first one.
  platform_.setBackgroundBlack(window_.get());
}

}  // namespace gulpo::sdl
