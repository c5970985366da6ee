// The top-level window frmGulpo on screen and the renderer that draws it.
#pragma once

#include "sdl/sdl_handles.h"

namespace gulpo::sdl {

class GameWindow {
 public:
  // Opens the window at `scale` times 96 dots per inch: caption, fixed client
  // size, close box, icon; shown only once its renderer exists, since SDL
  // replaces its X window when the renderer is made and a window found
  // before that would be a dead one. Throws SdlError on failure.
  explicit GameWindow(int scale);

  SDL_Renderer* renderer() const { return renderer_.get(); }

 private:
  WindowPtr window_;
  RendererPtr renderer_;
};

}  // namespace gulpo::sdl
