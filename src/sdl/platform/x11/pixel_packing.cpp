#include "sdl/platform/x11/pixel_packing.h"

#include <SDL.h>

#include <bit>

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
  return packing;
}

}  // namespace gulpo::sdl
