// SDL's own window framebuffer, where the video driver has one (X11 at 16 or
// 24 bits, the dummy driver): the present of any driver without a platform
// of its own, and the one a platform's present falls back to.
#pragma once

#include <memory>

#include "sdl/platform/present.h"

namespace gulpo::sdl {

// Null where the driver has no framebuffer.
std::unique_ptr<Present> openFramebufferPresent(SDL_Window* window);

}  // namespace gulpo::sdl
