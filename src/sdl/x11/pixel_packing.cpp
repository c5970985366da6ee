#include "sdl/x11/pixel_packing.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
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

using Four = uint32_t __attribute__((vector_size(16)));

}  // namespace

void PixelPacking::packRow(const uint32_t* from, uint32_t* to, int count) const {
  // Held in locals: `to` could alias this object as far as the compiler
  // knows, which would reload every mask and shift at every step.
  const uint32_t rm = placed_[0].mask, gm = placed_[1].mask, bm = placed_[2].mask, below = below_;
  const int rl = placed_[0].left, rr = placed_[0].right, gl = placed_[1].left, gr = placed_[1].right;
  const int bl = placed_[2].left, br = placed_[2].right;
  const Four rm4 = {rm, rm, rm, rm};
  const Four gm4 = {gm, gm, gm, gm};
  const Four bm4 = {bm, bm, bm, bm};
  const Four below4 = {below, below, below, below};
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    Four p;
    std::memcpy(&p, from + i, sizeof p);
    const Four top = ((p & rm4) << rl >> rr) | ((p & gm4) << gl >> gr) | ((p & bm4) << bl >> br);
    const Four packed = top | (top >> 8 & below4);
    std::memcpy(to + i, &packed, sizeof packed);
  }
  for (; i < count; ++i) {
    const uint32_t p = from[i];
    const uint32_t top = ((p & rm) << rl >> rr) | ((p & gm) << gl >> gr) | ((p & bm) << bl >> br);
    to[i] = top | (top >> 8 & below);
  }
}

}  // namespace gulpo::sdl
