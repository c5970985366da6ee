// The loop's sleep on X11: one ppoll on the display's connection to the
// deadline itself; SDL reads the connection only when something came in or
// Xlib already holds events (and about once a second for SDL's own upkeep).
// SDL's pump would otherwise read the socket many times a frame.
#pragma once

#include <cstdint>
#include <memory>

#include "sdl/platform/platform.h"

namespace gulpo::sdl {

// The wait on the X display of `window`; null when it is on none.
std::unique_ptr<WindowWait> openX11Wait(SDL_Window* window);

}  // namespace gulpo::sdl
