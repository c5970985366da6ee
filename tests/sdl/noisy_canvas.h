// Canvases for comparing our own draws with SDL's: filled with noise, the
// padding byte too, so that whatever a draw leaves or writes there shows.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "sdl/base/sdl_handles.h"

namespace gulpo::sdl {

inline SurfacePtr noisyCanvas(uint32_t format, int width, int height, uint32_t seed) {
  SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) + y * canvas->pitch);
    for (int x = 0; x < width; ++x) row[x] = static_cast<uint32_t>(random());
  }
  return canvas;
}

// Every 32-bit pixel of `drawn` against SDL's `expected`, of the same size.
inline ::testing::AssertionResult sameCanvas(const SDL_Surface* expected, const SDL_Surface* drawn) {
  for (int y = 0; y < expected->h; ++y) {
    const auto* want =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch);
    const auto* got = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(drawn->pixels) + y * drawn->pitch);
    for (int x = 0; x < expected->w; ++x) {
      if (want[x] != got[x]) {
        return ::testing::AssertionFailure()
               << "at (" << x << ", " << y << "): " << std::hex << got[x] << " where SDL gives " << want[x];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace gulpo::sdl
