// The platform of any video driver without one of its own (dummy, offscreen,
// kmsdrm...): SDL's window framebuffer, SDL's own wait and density, and
// nothing of a window manager's.
#pragma once

#include <memory>

#include "sdl/platform/platform.h"

namespace gulpo::sdl {

std::unique_ptr<Platform> makeFramebufferPlatform();

}  // namespace gulpo::sdl
