// The top-level window frmGulpo on screen and the renderer that draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "scene/scene.h"
#include "sdl/base/sdl_handles.h"
#include "sdl/platform/platform.h"
#include "sdl/platform/present.h"

namespace gulpo::sdl {

// No renderer works on this display; what() says what each attempt gave.
class NoRenderer : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GameWindow {
 public:
  // Opens the window hidden, at `scale` times 96 dots per inch in the
  // desktop's own units: caption, fixed client size, close box, icon. It
  // draws with SDL's software renderer into the canvas of a present (see
  // present.h) that the platform in use opens (platform.h); else with what
  // SDL offers there. Throws SdlError, or NoRenderer when nothing can draw.
  explicit GameWindow(int scale);

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  // Pixels drawn per pixel of the 96-dpi layout: the scale asked for, times
  // the output's own scale where the compositor has one (Wayland), so that a
  // dense output gets a drawing of its own size instead of one blown up.
  int pixelScale() const { return pixelScale_; }

  // Whether what is drawn stays in the present's canvas from frame to frame,
  // so that a frame may redraw and send only some areas. A renderer of SDL's
  // own may hand out a different buffer after every frame.
  bool keepsFrames() const { return present_ != nullptr; }
  // The pixel format that copies into the window fastest.
  uint32_t pixelFormat() const {
    return present_ != nullptr ? present_->canvas()->format->format : uint32_t{SDL_PIXELFORMAT_ARGB8888};
  }
  // The window's size has changed: the canvas, and the renderer that draws
  // into it, must be made again.
  void framebufferReplaced() {
    if (present_) present_->windowResized();
  }
  // Whether that is due, or the board has moved: to ask before every frame.
  bool rendererOutdated() { return boardMoved_ || (present_ != nullptr && present_->outdated()); }
  // Whether a frame drawn now would be shown (see Present::readyForFrame).
  bool readyForFrame() const { return present_ == nullptr || present_->readyForFrame(); }
  // SDL reports the window hidden or shown.
  void shown(bool shown) {
    if (present_) present_->windowShown(shown);
  }
  const Present* present() const { return present_.get(); }
  // The surface the renderer draws into, for copies of our own; null where
  // the renderer is SDL's own.
  SDL_Surface* canvas() const { return present_ != nullptr ? present_->canvas() : nullptr; }
  // Makes the renderer again; every texture of the old one must be gone.
  void renewRenderer() { makeRenderer(); }
  // Where the board is drawn in the window: everything drawn after this has
  // its origin at `board`'s corner and stays inside it (the renderer's
  // viewport), and what is sent moves with it. An empty rectangle: the
  // window's own origin, as a window of the board's size has it. A change
  // makes the renderer outdated, so that nothing drawn for the old place
  // or scale is kept.
  void placeBoard(const PixelRect& board);
  // Sends what was drawn: only `areas` where the window keeps its frames,
  // else the whole frame; an empty list sends the whole window. Nothing goes
  // outside the window.
  void present(const std::vector<PixelRect>& areas);

  // Shows the window with what the renderer has drawn and not yet presented,
  // so that it never appears blank: on X11 that drawing is also the window's
  // background when the server first maps it. Call once, before presenting.
  // SDL replaces its X window when a renderer is made: showing the window
  // only now also keeps anyone from finding a dead one.
  void showDrawn();
  // Shows the window black, before anything is drawn: for a window that is
  // about to change its size. showDrawn() then does nothing.
  void showBlank();

 private:
  void makeRenderer();
  void placeViewport();

  Platform& platform_;  // the window system's, chosen when SDL's video started
  WindowPtr window_;
  // The present before the renderer that draws into its canvas: gone after it.
  std::unique_ptr<Present> present_;  // none: an SDL renderer on the window
  RendererPtr renderer_;
  std::vector<PixelRect> shifted_;  // areas moved to the board's place; kept to reuse its storage
  PixelRect board_{};
  bool boardMoved_ = false;
  int pixelScale_ = 1;
  bool shown_ = false;
};

}  // namespace gulpo::sdl
