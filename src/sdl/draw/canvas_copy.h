// Copies a rectangle of pixels between two surfaces of the same format, as
// SDL copies a texture of the canvas's format drawn without blending: row by
// row, every byte of every pixel.
#pragma once

#include <SDL.h>

namespace gulpo::sdl {

// Copies `region` of `to` from the pixels (x - dx, y - dy) of `from`, cut
// to both surfaces.
void copyPixels(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& region, int dx, int dy);

}  // namespace gulpo::sdl
