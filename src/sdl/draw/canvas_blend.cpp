#include "sdl/draw/canvas_blend.h"

#include <algorithm>
#include <cstring>

#include "sdl/draw/avx2.h"

namespace gulpo::sdl {

bool drawsOwnCaptions(uint32_t format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

#ifdef GULPO_AVX2_LOOPS
namespace {

// A label's background is a few thousand pixels: eight a step, the last
// step of a row ending at its end, where SDL's fill goes by smaller steps.
GULPO_AVX2 void fillRows(SDL_Surface* canvas, const SDL_Rect& rect, uint32_t pixel) {
  const __m256i eight = _mm256_set1_epi32(static_cast<int>(pixel));
  auto* out = static_cast<uint8_t*>(canvas->pixels) + static_cast<ptrdiff_t>(rect.y) * canvas->pitch +
              static_cast<ptrdiff_t>(rect.x) * 4;
  const int last = rect.w - 8;
  for (int rows = rect.h; rows > 0; --rows, out += canvas->pitch) {
    auto* row = reinterpret_cast<uint32_t*>(out);
    for (int x = 0; x < last; x += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), eight);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + last), eight);
  }
}

}  // namespace
#endif

void fillCanvas(SDL_Surface* canvas, const SDL_Rect& rect, Rgb colour) {
  // The pixel SDL's renderer fills with; the padding byte of RGB888 stays
  // clear, as SDL maps a draw colour.
  const uint32_t pixel = SDL_MapRGBA(canvas->format, colour.r, colour.g, colour.b, 255);
#ifdef GULPO_AVX2_LOOPS
  if (canvas->format->BytesPerPixel == 4 && rect.w >= 8 && rect.h > 0 && hasAvx2()) {
    fillRows(canvas, rect, pixel);
    return;
  }
#endif
  SDL_FillRect(canvas, &rect, pixel);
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

namespace {

// SDL's blend of one pixel of alpha `a`, not 0, over `d`.
inline uint32_t blended(uint32_t d, uint32_t a, const Ink& ink) {
  if (a == 255) return ink[255];
  // Two bytes at a time in 16-bit lanes: a byte times at most 255 stays
  // inside its lane, and the two shares of a byte sum below 256.
  const uint32_t rest = 255 - a;
  const uint32_t even = ((d & 0x00FF00FFu) * rest >> 8) & 0x00FF00FFu;
  const uint32_t odd = (((d >> 8) & 0x00FF00FFu) * rest) & 0xFF00FF00u;
  return ink[a] + (even | odd);
}

#ifdef GULPO_AVX2_LOOPS
// The same blend, eight pixels a step, in 32-bit lanes: the canvas's
// share as above, the ink's share gathered from its table. An opaque pixel
// keeps nothing of the canvas (its share is 0) and so is the ink's own; a
// clear one keeps the canvas.
GULPO_AVX2 void blendRows(SDL_Surface* canvas, int x, int y, const SDL_Rect& cut, const Coverage& caption,
                          const Ink& ink) {
  const __m256i low = _mm256_set1_epi32(0x00FF00FF);
  const __m256i high = _mm256_set1_epi32(static_cast<int>(0xFF00FF00u));
  const __m256i opaque = _mm256_set1_epi32(255);
  const __m256i clear = _mm256_setzero_si256();
  const auto* table = reinterpret_cast<const int*>(ink.data());
  const int right = cut.x + cut.w;
  for (int row = cut.y; row < cut.y + cut.h; ++row) {
    const uint8_t* alpha = caption.alpha.data() + static_cast<size_t>(row - y) * static_cast<size_t>(caption.width);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) +
                                            static_cast<ptrdiff_t>(row) * canvas->pitch);
    int col = cut.x;
    for (; col + 8 <= right; col += 8) {
      int64_t eight = 0;
      std::memcpy(&eight, alpha + (col - x), sizeof eight);
      if (eight == 0) continue;  // most of a caption is clear
      const __m256i a = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(eight));
      const __m256i rest = _mm256_sub_epi32(opaque, a);
      const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + col));
      const __m256i even =
          _mm256_and_si256(_mm256_srli_epi32(_mm256_mullo_epi32(_mm256_and_si256(d, low), rest), 8), low);
      const __m256i odd =
          _mm256_and_si256(_mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(d, 8), low), rest), high);
      const __m256i mixed = _mm256_add_epi32(_mm256_i32gather_epi32(table, a, 4), _mm256_or_si256(even, odd));
      const __m256i kept = _mm256_blendv_epi8(mixed, d, _mm256_cmpeq_epi32(a, clear));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + col), kept);
    }
    for (; col < right; ++col) {
      const uint32_t a = alpha[col - x];
      if (a != 0) out[col] = blended(out[col], a, ink);
    }
  }
}
#endif

}  // namespace

void blendCaption(SDL_Surface* canvas, int x, int y, const SDL_Rect& clip, const Coverage& caption, const Ink& ink) {
  const int left = std::max(x, clip.x);
  const int top = std::max(y, clip.y);
  const int right = std::min(x + caption.width, clip.x + clip.w);
  const int bottom = std::min(y + caption.height, clip.y + clip.h);
  if (left >= right || top >= bottom) return;
#ifdef GULPO_AVX2_LOOPS
  if (hasAvx2()) {
    blendRows(canvas, x, y, SDL_Rect{left, top, right - left, bottom - top}, caption, ink);
    return;
  }
#endif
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
        if (a != 0) out[col] = blended(out[col], a, ink);
      }
    }
  }
}

}  // namespace gulpo::sdl
