// Captions and fills drawn straight into a canvas of our own, giving the
// pixels SDL's software renderer gives for the same operations: a fill
// without blending, and a caption as an ARGB8888 texture of one colour
// whose alpha is the caption's coverage, blended with SDL_BLENDMODE_BLEND.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "sdl/draw/caption_composer.h"
#include "ui/controls.h"

namespace gulpo::sdl {

// Whether these draws give SDL's pixels on a canvas of `format`: the two
// 32-bit formats with 8 bits a colour in the order X11 and SDL use
// (SDL_PIXELFORMAT_RGB888 and SDL_PIXELFORMAT_ARGB8888).
bool drawsOwnCaptions(uint32_t format);

// `colour` as a pixel of ARGB8888 holds it, less the alpha: 0x00RRGGBB.
inline uint32_t rgbWord(Rgb colour) { return uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b; }

// Fills `rect` of `canvas` (already cut to it) with `colour`, opaque.
void fillCanvas(SDL_Surface* canvas, const SDL_Rect& rect, Rgb colour);

// A caption's colour, weighed by every alpha once: the source's share of
// each blended pixel.
using Ink = std::array<uint32_t, 256>;
Ink inkOf(Rgb colour);

// Blends `caption` in `ink` with its corner at (x, y) of `canvas`, only
// inside `clip`, which must lie inside the canvas.
void blendCaption(SDL_Surface* canvas, int x, int y, const SDL_Rect& clip, const Coverage& caption, const Ink& ink);

}  // namespace gulpo::sdl
