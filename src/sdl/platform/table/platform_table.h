// The platforms the game knows, by SDL's video driver: one row each, and
// SDL's window framebuffer for any driver without a row. The one place that
// compares the drivers' names.
#pragma once

#include <memory>
#include <string_view>

#include "sdl/platform/platform.h"

namespace gulpo::sdl {

// The platform of the driver named `driver` (in any case, as SDL takes it).
std::unique_ptr<Platform> makePlatform(std::string_view driver);

// Whether `driver` puts a window on a desktop a user sees: the drivers SDL
// may pick by itself. SDL's invisible ones (offscreen, dummy) and the bare
// console are used only when the user names them.
bool isWindowSystem(std::string_view driver);

}  // namespace gulpo::sdl
