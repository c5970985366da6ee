// The top-level window frmGulpo on screen and the renderer that draws it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "scene/scene.h"
#include "sdl/sdl_handles.h"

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
  // draws with SDL's software renderer straight into the window's framebuffer
  // where the display has one (X11 at 16 or 24 bits, the dummy driver), else
  // with what SDL offers there (Wayland, X11 at 30 bits). Throws SdlError, or
  // NoRenderer when nothing can draw.
  explicit GameWindow(int scale);

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  // Pixels drawn per pixel of the 96-dpi layout: the scale asked for, times
  // the output's own scale where the compositor has one (Wayland), so that a
  // dense output gets a drawing of its own size instead of one blown up.
  int pixelScale() const { return pixelScale_; }

  // Whether what is drawn stays in the window's framebuffer from frame to
  // frame, so that a frame may redraw and send only some areas. A renderer of
  // its own may hand out a different buffer after every frame.
  bool keepsFrames() const { return surface_ != nullptr; }
  // The pixel format that copies into the window fastest.
  uint32_t pixelFormat() const {
    return surface_ != nullptr ? surface_->format->format : uint32_t{SDL_PIXELFORMAT_ARGB8888};
  }
  // SDL replaces the window's framebuffer when the window's size changes;
  // the renderer that draws into the old one must be made again.
  void framebufferReplaced() {
    if (surface_ != nullptr) framebufferStale_ = true;
  }
  // Whether that is due: to ask before every frame. SDL makes a new
  // framebuffer when it finds the old one invalid, and the renderer must
  // never draw into the one it freed.
  bool rendererOutdated();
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
  // else the whole frame; an empty list sends the whole window.
  void present(const std::vector<PixelRect>& areas);

  // Shows the window with what the renderer has drawn and not yet presented,
  // so that it never appears blank: on X11 that drawing is also the window's
  // background when the server first maps it. Call once, before presenting.
  // SDL replaces its X window when a renderer is made: showing the window
  // only now also keeps anyone from finding a dead one.
  void showDrawn();

 private:
  void makeRenderer();
  void placeViewport();

  WindowPtr window_;
  RendererPtr renderer_;
  SDL_Surface* surface_ = nullptr;  // the window's framebuffer, owned by SDL; or none
  bool framebufferStale_ = false;
  std::vector<SDL_Rect> rects_;  // kept to reuse its storage
  PixelRect board_{};
  int pixelScale_ = 1;
};

}  // namespace gulpo::sdl
