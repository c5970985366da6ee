#include "sdl/draw/canvas_copy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "sdl/draw/avx2.h"

namespace gulpo::sdl {

namespace {

#ifdef GULPO_AVX2_LOOPS
// An area's rows are short (a sprite's width or two), where a call of
// memcpy per row costs more than the copy: 32 bytes a step inline, the last
// step of a row ending at its end, going over a few bytes again.
GULPO_AVX2 inline void copy32(uint8_t* out, const uint8_t* in, size_t at) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at),
                      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + at)));
}

// Rows of `kSteps` steps, unrolled: most areas are a few steps wide.
template <int kSteps>
GULPO_AVX2 void copySteps(uint8_t* out, ptrdiff_t outPitch, const uint8_t* in, ptrdiff_t inPitch, size_t last,
                          int rows) {
  for (; rows > 0; --rows, out += outPitch, in += inPitch) {
#pragma GCC unroll 8
    for (int step = 0; step < kSteps - 1; ++step) copy32(out, in, static_cast<size_t>(step) * 32);
    copy32(out, in, last);
  }
}

GULPO_AVX2 void copyRows(uint8_t* out, ptrdiff_t outPitch, const uint8_t* in, ptrdiff_t inPitch, size_t rowBytes,
                         int rows) {
  const size_t last = rowBytes - 32;
  switch ((rowBytes + 31) / 32) {
    case 1: copySteps<1>(out, outPitch, in, inPitch, last, rows); return;
    case 2: copySteps<2>(out, outPitch, in, inPitch, last, rows); return;
    case 3: copySteps<3>(out, outPitch, in, inPitch, last, rows); return;
    case 4: copySteps<4>(out, outPitch, in, inPitch, last, rows); return;
    case 5: copySteps<5>(out, outPitch, in, inPitch, last, rows); return;
    case 6: copySteps<6>(out, outPitch, in, inPitch, last, rows); return;
    default: break;
  }
  for (; rows > 0; --rows, out += outPitch, in += inPitch) {
    for (size_t at = 0; at < last; at += 32) copy32(out, in, at);
    copy32(out, in, last);
  }
}
#endif

}  // namespace

void copyPixels(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& region, int dx, int dy) {
  const int left = std::max({region.x, 0, dx});
  const int top = std::max({region.y, 0, dy});
  const int right = std::min({region.x + region.w, to->w, from->w + dx});
  const int bottom = std::min({region.y + region.h, to->h, from->h + dy});
  if (left >= right || top >= bottom) return;
  const int bytes = from->format->BytesPerPixel;
  const auto rowBytes = static_cast<size_t>(right - left) * static_cast<size_t>(bytes);
  const auto* in = static_cast<const uint8_t*>(from->pixels) + static_cast<ptrdiff_t>(top - dy) * from->pitch +
                   static_cast<ptrdiff_t>(left - dx) * bytes;
  auto* out = static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(top) * to->pitch +
              static_cast<ptrdiff_t>(left) * bytes;
#ifdef GULPO_AVX2_LOOPS
  if (rowBytes >= 32 && hasAvx2()) {
    copyRows(out, to->pitch, in, from->pitch, rowBytes, bottom - top);
    return;
  }
#endif
  for (int y = top; y < bottom; ++y, in += from->pitch, out += to->pitch) std::memcpy(out, in, rowBytes);
}

}  // namespace gulpo::sdl
