#include "sdl/shell/sdl_session.h"

#include <cstdlib>

#include "sdl/base/interrupt_signals.h"
#include "sdl/base/sdl_handles.h"
#include "sdl/shell/display_choice.h"

namespace gulpo::sdl {

namespace {

constexpr const char* kAppId = "io.gulpo.Gulpo";

// The X11 class and the Wayland app id link the window to the desktop entry
// of the same name, so that docks and task bars show it as this program.
// SDL reads both from the environment; a value the user set there wins (SDL
// takes either for the other when only one is set).
void nameTheWindowsClass() {
  if (std::getenv("SDL_VIDEO_X11_WMCLASS") != nullptr || std::getenv("SDL_VIDEO_WAYLAND_WMCLASS") != nullptr) return;
  setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
}

}  // namespace

SdlSession::SdlSession() {
  // Without a GPU, SDL would otherwise put an OpenGL context behind even the
  // software renderer: several times the memory and ten times the CPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Waiting for vsync would hold the loop to the display's rate and upset
  // the 10 ms ticks; the loop paces itself.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A window among others, not a full-screen game: the compositor keeps
  // compositing it.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // SDL's handlers would only queue a quit event; ours also end a program
  // that is stuck on its display (see interrupt_signals.h).
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  nameTheWindowsClass();
  if (SDL_Init(0) != 0) throw SdlError("SDL_Init");
  try {
    platform_ = startVideo();
  } catch (...) {
    SDL_Quit();
    throw;
  }
  if (TTF_Init() != 0) {
    SDL_Quit();
    throw SdlError("TTF_Init");
  }
  setCurrentPlatform(platform_.get());
  setQuitEventsAccepted(true);
  // Only key presses and window events matter; the rest would just wake the loop.
  SDL_StopTextInput();
  SDL_EventState(SDL_TEXTINPUT, SDL_IGNORE);
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
}

SdlSession::~SdlSession() {
  setQuitEventsAccepted(false);
  setCurrentPlatform(nullptr);
  TTF_Quit();
  SDL_Quit();
}

}  // namespace gulpo::sdl
