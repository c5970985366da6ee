// Opens the display the game's window goes on: SDL's own choice among the
// window systems it knows, X11 where DISPLAY is set and Wayland where only
// WAYLAND_DISPLAY is. SDL's invisible drivers (offscreen, dummy) and the bare
// console are used only when SDL_VIDEODRIVER names them: left to itself, SDL
// 2.26 falls back to them and the game would play unseen. Set but blank, the
// variable counts as unset. SDL is never let near a display where it would
// hang (a silent X server or compositor) or crash (a compositor without a
// seat).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "sdl/platform/platform.h"

namespace gulpo::sdl {

// No display could be opened; what() names each driver tried and why it failed.
class NoDisplay : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Starts SDL's video on a display a user can see, and returns the platform of
// the driver it runs on (platform/table/). Throws NoDisplay.
std::unique_ptr<Platform> startVideo();

}  // namespace gulpo::sdl
