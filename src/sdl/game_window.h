// The top-level window frmGulpo on screen and the renderer that draws it.
#pragma once

#include <stdexcept>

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
  // draws with SDL's software renderer where the display has a framebuffer
  // for it (X11 at 16 or 24 bits), else with what SDL offers there (Wayland,
  // X11 at 30 bits). Throws SdlError, or NoRenderer when nothing can draw.
  explicit GameWindow(int scale);

  SDL_Renderer* renderer() const { return renderer_.get(); }
  // Pixels drawn per pixel of the 96-dpi layout: the scale asked for, times
  // the output's own scale where the compositor has one (Wayland), so that a
  // dense output gets a drawing of its own size instead of one blown up.
  int pixelScale() const { return pixelScale_; }

  // Shows the window with what the renderer has drawn and not yet presented,
  // so that it never appears blank: on X11 that drawing is also the window's
  // background when the server first maps it. Call once, before presenting.
  // SDL replaces its X window when a renderer is made: showing the window
  // only now also keeps anyone from finding a dead one.
  void showDrawn();

 private:
  WindowPtr window_;
  RendererPtr renderer_;
  int pixelScale_ = 1;
};

}  // namespace gulpo::sdl
