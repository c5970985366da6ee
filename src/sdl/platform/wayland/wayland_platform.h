// The platform on a Wayland compositor: SDL's Wayland driver.
#pragma once

#include <memory>

#include "sdl/platform/platform.h"

namespace gulpo::sdl {

std::unique_ptr<Platform> makeWaylandPlatform();

}  // namespace gulpo::sdl
