#include "sdl/draw/canvas_copy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace gulpo::sdl {

void copyPixels(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& region, int dx, int dy) {
  const int left = std::max({region.x, 0, dx});
  const int top = std::max({region.y, 0, dy});
  const int right = std::min({region.x + region.w, to->w, from->w + dx});
  const int bottom = std::min({region.y + region.h, to->h, from->h + dy});
  if (left >= right || top >= bottom) return;
  const int bytes = from->format->BytesPerPixel;
  const auto rowBytes = static_cast<size_t>(right - left) * static_cast<size_t>(bytes);
  for (int y = top; y < bottom; ++y) {
    const auto* in = static_cast<const uint8_t*>(from->pixels) + static_cast<ptrdiff_t>(y - dy) * from->pitch +
                     static_cast<ptrdiff_t>(left - dx) * bytes;
    auto* out = static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch +
                static_cast<ptrdiff_t>(left) * bytes;
    std::memcpy(out, in, rowBytes);
  }
}

}  // namespace gulpo::sdl
