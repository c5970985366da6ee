#include "sdl/draw/canvas_blend.h"

#include <algorithm>

namespace gulpo::sdl {

bool drawsOwnCaptions(uint32_t format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

void fillCanvas(SDL_Surface* canvas, const SDL_Rect& rect, Rgb colour) {
  // As SDL maps a draw colour: the padding byte of RGB888 stays clear.
  const uint32_t pixel = SDL_MapRGBA(canvas->format, colour.r, colour.g, colour.b, 255);
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) +
                                            static_cast<ptrdiff_t>(y) * canvas->pitch);
    std::fill(row + rect.x, row + rect.x + rect.w, pixel);
  }
}

// SDL's blend of a pixel of alpha a over the canvas, each of the four bytes
// alike, the source's top byte taken as 255: (s * a >> 8) + (d * (255 - a)
// >> 8); a clear pixel leaves the canvas as it is, an opaque one replaces it.
void blendCaption(SDL_Surface* canvas, int x, int y, const SDL_Rect& clip, const Coverage& caption, Rgb colour) {
  const int left = std::max(x, clip.x);
  const int top = std::max(y, clip.y);
  const int right = std::min(x + caption.width, clip.x + clip.w);
  const int bottom = std::min(y + caption.height, clip.y + clip.h);
  if (left >= right || top >= bottom) return;
  const uint32_t source = 0xFF000000u | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;
  for (int row = top; row < bottom; ++row) {
    const uint8_t* alpha = caption.alpha.data() + static_cast<size_t>(row - y) * static_cast<size_t>(caption.width);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) +
                                            static_cast<ptrdiff_t>(row) * canvas->pitch);
    for (int col = left; col < right; ++col) {
      const uint32_t a = alpha[col - x];
      if (a == 0) continue;
      if (a == 255) {
        out[col] = source;
        continue;
      }
      const uint32_t d = out[col];
      const uint32_t rest = 255 - a;
      uint32_t blended = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t s = source >> shift & 0xFF;
        const uint32_t c = d >> shift & 0xFF;
        blended |= ((s * a >> 8) + (c * rest >> 8)) << shift;
      }
      out[col] = blended;
    }
  }
}

}  // namespace gulpo::sdl
