#include "sdl/sdl_session.h"

#include "sdl/sdl_handles.h"
#include "sdl/x11_errors.h"

namespace gulpo::sdl {

SdlSession::SdlSession() {
  // Without a GPU, SDL would otherwise put an OpenGL context behind even the
  // software renderer: several times the memory and ten times the CPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Waiting for vsync would hold the loop to the display's rate and upset
  // the 10 ms ticks; the loop paces itself.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  ignoreWakeupsToAClosedWindow();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw SdlError("SDL_Init");
  if (TTF_Init() != 0) {
    SDL_Quit();
    throw SdlError("TTF_Init");
  }
  // Only key presses and window events matter; the rest would just wake the loop.
  SDL_StopTextInput();
  SDL_EventState(SDL_TEXTINPUT, SDL_IGNORE);
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
}

SdlSession::~SdlSession() {
  TTF_Quit();
  SDL_Quit();
}

}  // namespace gulpo::sdl
