#include "sdl/platform/x11/pixel_packing.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace gulpo::sdl {

namespace {

// The bits of a mask as one run: its lowest bit and its width; none when
// the bits are not in one run.
std::optional<std::pair<int, int>> run(uint32_t mask) {
  if (mask == 0) return std::nullopt;
  const int shift = std::countr_zero(mask);
  const uint32_t bits = mask >> shift;
  if ((bits & (bits + 1)) != 0) return std::nullopt;
  return std::make_pair(shift, std::popcount(bits));
}

// 8 bits widened to `width` by repeating the top bits below them, as a
// reader narrowing them again by a shift or by scaling gets the value back.
uint32_t widen(uint32_t value, int width) {
  uint32_t wide = 0;
  for (int filled = 0; filled < width; filled += 8) {
    const int shift = width - filled - 8;
    wide |= shift >= 0 ? value << shift : value >> -shift;
  }
  return wide;
}

}  // namespace

uint32_t packComponent(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  return widen(value, static_cast<int>(std::bit_width(mask >> shift))) << shift & mask;
}

std::optional<PixelPacking> PixelPacking::forVisual(const VisualFormat& visual) {
  const auto red = run(visual.redMask);
  const auto green = run(visual.greenMask);
  const auto blue = run(visual.blueMask);
  if (!red || !green || !blue) return std::nullopt;
  if (visual.bitsPerPixel != 16 && visual.bitsPerPixel != 32) return std::nullopt;

  PixelPacking packing;
  packing.bytesPerPixel_ = visual.bitsPerPixel / 8;
  const bool eightBits = red->second == 8 && green->second == 8 && blue->second == 8;
  if (visual.bitsPerPixel == 16 || eightBits) {
    packing.canvasFormat_ =
        SDL_MasksToPixelFormatEnum(visual.bitsPerPixel, visual.redMask, visual.greenMask, visual.blueMask, 0);
    if (packing.canvasFormat_ == SDL_PIXELFORMAT_UNKNOWN) return std::nullopt;
    return packing;
  }
  if (red->second < 8 || green->second < 8 || blue->second < 8) return std::nullopt;
  packing.canvasFormat_ = SDL_PIXELFORMAT_RGB888;
  packing.asIs_ = false;
  for (uint32_t v = 0; v < 256; ++v) {
    packing.red_[v] = packComponent(v, visual.redMask);
    packing.green_[v] = packComponent(v, visual.greenMask);
    packing.blue_[v] = packComponent(v, visual.blueMask);
  }
  // Three colours of at least 8 bits in 32 have at most 16 each: one shift
  // of 8 fills the bits under the top 8.
  const std::pair<int, int> fields[] = {*red, *green, *blue};
  for (size_t c = 0; c < 3; ++c) {
    const auto [shift, width] = fields[c];
    const int from = 16 - 8 * static_cast<int>(c);  // where the canvas keeps the colour
    const int to = shift + width - 8;               // the top 8 bits of the field
    packing.placed_[c] = {0xFFu << from, std::max(0, to - from), std::max(0, from - to)};
    packing.below_ |= ((1u << (width - 8)) - 1) << shift;
  }
  return packing;
}

namespace {

// Eight pixels a step: one AVX2 register where the processor has it (the
// copy chosen when the program loads), two SSE2 ones elsewhere.
using Eight = uint32_t __attribute__((vector_size(32)));

struct Shifts {
  uint32_t rm, gm, bm, below;
  int rl, rr, gl, gr, bl, br;
};

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define GULPO_PACK_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define GULPO_PACK_CLONES
#endif

// Rows in the fields' bits, eight pixels a step; the last step ends at the
// row's end, going over a few pixels again rather than leaving them to a
// slower loop. Rows of fewer than eight pixels go one by one. `LeftOnly`:
// every field moves up (red, green, blue in that order, as at depth 30), so
// the shifts down, all by 0, are left out.
template <bool LeftOnly>
__attribute__((always_inline)) inline void packRowsBy(const char* from, ptrdiff_t fromPitch, char* to,
                                                      ptrdiff_t toPitch, int count, int rows, const Shifts& s) {
  const Eight rm = s.rm - Eight{};
  const Eight gm = s.gm - Eight{};
  const Eight bm = s.bm - Eight{};
  const Eight below = s.below - Eight{};
  for (int row = 0; row < rows; ++row, from += fromPitch, to += toPitch) {
    const auto* in = reinterpret_cast<const uint32_t*>(from);
    auto* out = reinterpret_cast<uint32_t*>(to);
    if (count < 8) {
      for (int i = 0; i < count; ++i) {
        const uint32_t p = in[i];
        const uint32_t top = ((p & s.rm) << s.rl >> s.rr) | ((p & s.gm) << s.gl >> s.gr) | ((p & s.bm) << s.bl >> s.br);
        out[i] = top | (top >> 8 & s.below);
      }
      continue;
    }
    for (int i = 0;; i = std::min(i + 8, count - 8)) {
      Eight p;
      std::memcpy(&p, in + i, sizeof p);
      Eight top;
      if constexpr (LeftOnly) {
        top = ((p & rm) << s.rl) | ((p & gm) << s.gl) | ((p & bm) << s.bl);
      } else {
        top = ((p & rm) << s.rl >> s.rr) | ((p & gm) << s.gl >> s.gr) | ((p & bm) << s.bl >> s.br);
      }
      const Eight packed = top | (top >> 8 & below);
      std::memcpy(out + i, &packed, sizeof packed);
      if (i == count - 8) break;
    }
  }
}

GULPO_PACK_CLONES void packByShifts(const char* from, ptrdiff_t fromPitch, char* to, ptrdiff_t toPitch, int count,
                                    int rows, const Shifts& s) {
  packRowsBy<false>(from, fromPitch, to, toPitch, count, rows, s);
}

GULPO_PACK_CLONES void packByLeftShifts(const char* from, ptrdiff_t fromPitch, char* to, ptrdiff_t toPitch, int count,
                                        int rows, const Shifts& s) {
  packRowsBy<true>(from, fromPitch, to, toPitch, count, rows, s);
}

}  // namespace

void PixelPacking::packRows(const void* from, ptrdiff_t fromPitch, void* to, ptrdiff_t toPitch, int count,
                            int rows) const {
  // Passed as a copy: the rows written could alias this object as far as
  // the compiler knows, which would reload every mask and shift at every step.
  const Shifts shifts{placed_[0].mask,  placed_[1].mask, placed_[2].mask,  below_,          placed_[0].left,
                      placed_[0].right, placed_[1].left, placed_[1].right, placed_[2].left, placed_[2].right};
  const auto* in = static_cast<const char*>(from);
  auto* out = static_cast<char*>(to);
  if (shifts.rr == 0 && shifts.gr == 0 && shifts.br == 0) {
    packByLeftShifts(in, fromPitch, out, toPitch, count, rows, shifts);
  } else {
    packByShifts(in, fromPitch, out, toPitch, count, rows, shifts);
  }
}

}  // namespace gulpo::sdl
