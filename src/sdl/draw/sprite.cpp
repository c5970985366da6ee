#include "sdl/draw/sprite.h"

#include <algorithm>
#include <cstring>

#include "sdl/draw/avx2.h"

namespace gulpo::sdl {

namespace {

// Canvases whose pixel is 0x??RRGGBB in a 32-bit word: there SDL's blend
// puts an opaque ARGB8888 pixel down as it is, its alpha byte included.
bool eightBitRgb32(uint32_t format) {
  Uint32 r = 0;
  Uint32 g = 0;
  Uint32 b = 0;
  Uint32 a = 0;
  int bpp = 0;
  return SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a) == SDL_TRUE && bpp == 32 && r == 0x00ff0000 &&
         g == 0x0000ff00 && b == 0x000000ff && SDL_BYTESPERPIXEL(format) == 4;
}

// Eight pixels a step: one AVX2 register where the processor has it (the
// copy chosen when the program loads), two SSE2 ones elsewhere.
using Eight = int32_t __attribute__((vector_size(32)));

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define GULPO_SPRITE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define GULPO_SPRITE_CLONES
#endif

// Puts down the pixels of `in` whose alpha is 255 and leaves those under a
// clear one (alpha 0), choosing by the alpha's top bit: cheaper than a copy
// of each opaque run, however short the runs are. Row `sy` covers its span
// cut to [left, right); the last step of a row ends at the span's end, going
// over a few pixels again, which chooses the same.
GULPO_SPRITE_CLONES void keepOpaque(uint8_t* out, ptrdiff_t pitch, const uint32_t* in, size_t width,
                                    const Sprite::Span* spans, int top, int bottom, int left, int right) {
  for (int sy = top; sy < bottom; ++sy, out += pitch, in += width) {
    const int begin = std::max<int>(spans[sy].begin, left);
    const int end = std::min<int>(spans[sy].end, right);
    auto* row = reinterpret_cast<uint32_t*>(out);
    if (end - begin < 8) {
      for (int x = begin; x < end; ++x) {
        if (in[x] >> 24 != 0) row[x] = in[x];
      }
      continue;
    }
    for (int x = begin;; x += 8) {
      x = std::min(x, end - 8);
      Eight picture;
      Eight below;
      std::memcpy(&picture, in + x, sizeof picture);
      std::memcpy(&below, row + x, sizeof below);
      const Eight opaque = picture >> 31;
      const Eight mixed = (picture & opaque) | (below & ~opaque);
      std::memcpy(row + x, &mixed, sizeof mixed);
      if (x == end - 8) break;
    }
  }
}

#ifdef GULPO_AVX2_LOOPS
// With AVX2 a masked store puts down just the pixels whose top bit, the
// alpha's, is set: eight pixels are a load and a store, the canvas unread.
// Each row is drawn whole in [left, right), at least eight pixels wide, its
// last step ending at `right` as above: a sprite's clear edges cost less
// than finding them.
GULPO_AVX2 inline void putEight(int* row, const uint32_t* in, int x) {
  const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
  _mm256_maskstore_epi32(row + x, eight, eight);
}

// Rows of `kSteps` steps, the last at right - 8: the few steps of a
// sprite's row are unrolled.
template <int kSteps>
GULPO_AVX2 void putRows(uint8_t* out, ptrdiff_t pitch, const uint32_t* in, size_t width, int rows, int left,
                        int right) {
  for (; rows > 0; --rows, out += pitch, in += width) {
    auto* row = reinterpret_cast<int*>(out);
#pragma GCC unroll 4
    for (int step = 0; step < kSteps - 1; ++step) putEight(row, in, left + 8 * step);
    putEight(row, in, right - 8);
  }
}

GULPO_AVX2 void putOpaque(uint8_t* out, ptrdiff_t pitch, const uint32_t* in, size_t width, int rows, int left,
                          int right) {
  switch ((right - left + 7) / 8) {
    case 1: putRows<1>(out, pitch, in, width, rows, left, right); return;
    case 2: putRows<2>(out, pitch, in, width, rows, left, right); return;
    case 3: putRows<3>(out, pitch, in, width, rows, left, right); return;
    case 4: putRows<4>(out, pitch, in, width, rows, left, right); return;
    default: break;
  }
  for (; rows > 0; --rows, out += pitch, in += width) {
    auto* row = reinterpret_cast<int*>(out);
    for (int x = left; x < right - 8; x += 8) putEight(row, in, x);
    putEight(row, in, right - 8);
  }
}
#endif

}  // namespace

std::optional<Sprite> Sprite::make(const std::vector<uint32_t>& argb, int width, int height, uint32_t canvasFormat) {
  if (width <= 0 || height <= 0 || width > INT16_MAX ||
      argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return std::nullopt;
  }
  if (!eightBitRgb32(canvasFormat)) return std::nullopt;
  Sprite s;
  s.width_ = width;
  s.height_ = height;
  for (const uint32_t p : argb) {
    const uint32_t alpha = p >> 24;
    if (alpha != 0 && alpha != 255) return std::nullopt;
    if (alpha != 255) s.opaque_ = false;
  }
  s.pixels_ = argb;
  if (s.opaque_) {
    // Converted as SDL converts a picture put into a texture of the canvas's
    // format, whatever it makes of the padding byte.
    const int pitch = width * 4;
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, argb.data(), pitch, canvasFormat, s.pixels_.data(),
                          pitch) != 0) {
      return std::nullopt;
    }
    return s;
  }
  s.spans_.reserve(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = s.pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    int begin = 0;
    while (begin < width && row[begin] >> 24 == 0) ++begin;
    int end = width;
    while (end > begin && row[end - 1] >> 24 == 0) --end;
    s.spans_.push_back({static_cast<int16_t>(begin), static_cast<int16_t>(end)});
  }
  return s;
}

void Sprite::draw(SDL_Surface* canvas, int x, int y, const SDL_Rect& clip) const {
  // The part of the sprite inside the clip, in the sprite's own pixels.
  const int left = std::max(clip.x - x, 0);
  const int top = std::max(clip.y - y, 0);
  const int right = std::min(clip.x + clip.w - x, width_);
  const int bottom = std::min(clip.y + clip.h - y, height_);
  if (left >= right || top >= bottom) return;
  // Held in locals: the copies below could otherwise be taken to change them.
  const ptrdiff_t pitch = canvas->pitch;
  auto* out =
      static_cast<uint8_t*>(canvas->pixels) + static_cast<ptrdiff_t>(y + top) * pitch + static_cast<ptrdiff_t>(x) * 4;
  const uint32_t* in = pixels_.data() + static_cast<size_t>(top) * static_cast<size_t>(width_);
  const size_t width = static_cast<size_t>(width_);
  if (opaque_) {
    const auto bytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
    for (int sy = top; sy < bottom; ++sy, out += pitch, in += width) {
      std::memcpy(reinterpret_cast<uint32_t*>(out) + left, in + left, bytes);
    }
    return;
  }
#ifdef GULPO_AVX2_LOOPS
  if (right - left >= 8 && hasAvx2()) {
    putOpaque(out, pitch, in, width, bottom - top, left, right);
    return;
  }
#endif
  keepOpaque(out, pitch, in, width, spans_.data(), top, bottom, left, right);
}

}  // namespace gulpo::sdl
