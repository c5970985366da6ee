// The platform on an X server: SDL's X11 driver.
#pragma once

#include <memory>

#include "sdl/platform/platform.h"

namespace gulpo::sdl {

std::unique_ptr<Platform> makeX11Platform();

}  // namespace gulpo::sdl
