// An X window's background, which the X server paints the moment it maps the
// window, before the program has had a chance to draw: set to the first
// frame, the window is never seen blank. Does nothing on other displays.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace gulpo::sdl {

// `argb`: `width` by `height` pixels, 0xAARRGGBB, row by row.
void setX11Background(SDL_Window* window, const std::vector<uint32_t>& argb, int width, int height);
void setX11BackgroundBlack(SDL_Window* window);

}  // namespace gulpo::sdl
