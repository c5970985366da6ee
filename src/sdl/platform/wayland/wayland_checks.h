// What the game checks of a Wayland compositor itself, where SDL 2.26 would
// crash, hang or end the game without a word.
#pragma once

#include <SDL.h>

#include <string>

namespace gulpo::sdl {

// Before SDL's Wayland driver starts: why the compositor at WAYLAND_DISPLAY
// cannot be used, or "" when it can, or when it cannot be reached at all
// (SDL then says why). SDL 2.26 crashes on a compositor without a seat (a
// headless one), and waits forever for one that never answers.
std::string waylandRefusal();

// Why the Wayland connection of `window` broke (the compositor ended or was
// killed), or "" while it holds or on another window system. SDL ends its
// event stream then as if the user had closed the window.
std::string waylandConnectionLost(SDL_Window* window);

}  // namespace gulpo::sdl
