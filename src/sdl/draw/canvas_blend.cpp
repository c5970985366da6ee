#include "sdl/draw/canvas_blend.h"

#include <algorithm>
#include <cstring>

namespace gulpo::sdl {

bool drawsOwnCaptions(uint32_t format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

void fillCanvas(SDL_Surface* canvas, const SDL_Rect& rect, Rgb colour) {
  // SDL's own fill, as its renderer fills; the padding byte of RGB888 stays
  // clear, as SDL maps a draw colour.
  SDL_FillRect(canvas, &rect, SDL_MapRGBA(canvas->format, colour.r, colour.g, colour.b, 255));
}

// SDL blends a pixel of alpha a over the canvas each of the four bytes
// alike, the source's top byte taken as 255: (s * a >> 8) + (d * (255 - a)
// >> 8). A clear pixel leaves the canvas as it is, an opaque one replaces it.
Ink inkOf(Rgb colour) {
  const uint32_t source = 0xFF000000u | rgbWord(colour);
  Ink ink{};
  for (uint32_t a = 0; a < 256; ++a) {
    for (int shift = 0; shift < 32; shift += 8) ink[a] |= ((source >> shift & 0xFF) * a >> 8) << shift;
  }
  ink[255] = source;
  return ink;
}

void blendCaption(SDL_Surface* canvas, int x, int y, const SDL_Rect& clip, const Coverage& caption, const Ink& ink) {
  const int left = std::max(x, clip.x);
  const int top = std::max(y, clip.y);
  const int right = std::min(x + caption.width, clip.x + clip.w);
  const int bottom = std::min(y + caption.height, clip.y + clip.h);
  if (left >= right || top >= bottom) return;
  for (int row = top; row < bottom; ++row) {
    const uint8_t* alpha = caption.alpha.data() + static_cast<size_t>(row - y) * static_cast<size_t>(caption.width);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) +
                                            static_cast<ptrdiff_t>(row) * canvas->pitch);
    for (int col = left; col < right;) {
      // Most of a caption is clear: eight clear pixels are passed at once.
      const int end = std::min(col + 8, right);
      if (end - col == 8) {
        uint64_t eight = 0;
        std::memcpy(&eight, alpha + (col - x), sizeof eight);
        if (eight == 0) {
          col = end;
          continue;
        }
      }
      for (; col < end; ++col) {
        const uint32_t a = alpha[col - x];
        if (a == 0) continue;
        if (a == 255) {
          out[col] = ink[255];
          continue;
        }
        // Two bytes at a time in 16-bit lanes: a byte times at most 255
        // stays inside its lane, and the two shares of a byte sum below 256.
        const uint32_t d = out[col];
        const uint32_t rest = 255 - a;
        const uint32_t even = ((d & 0x00FF00FFu) * rest >> 8) & 0x00FF00FFu;
        const uint32_t odd = (((d >> 8) & 0x00FF00FFu) * rest) & 0xFF00FF00u;
        out[col] = ink[a] + (even | odd);
      }
    }
  }
}

}  // namespace gulpo::sdl
