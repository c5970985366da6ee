// Our own copy of the base into the canvas gives what SDL's copy without
// blending gives: the same rectangle, cut to both surfaces alike, every byte
// of every pixel, and nothing beside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "either_loops.h"
#include "sdl/base/sdl_handles.h"
#include "sdl/draw/canvas_copy.h"

namespace gulpo::sdl {
namespace {

// Every byte random, the padding of 32-bit pixels too.
SurfacePtr noise(uint32_t format, int width, int height, uint32_t seed) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format), format));
  std::mt19937 random(seed);
  auto* bytes = static_cast<uint8_t*>(s->pixels);
  for (int i = 0; i < s->pitch * height; ++i) bytes[i] = static_cast<uint8_t>(random());
  return s;
}

// The first row where the two surfaces differ, or -1.
int firstDifferentRow(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<const uint8_t*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * a->format->BytesPerPixel) != 0) {
      return y;
    }
  }
  return -1;
}

struct Copy {
  const char* name;
  SDL_Rect region;  // in the surface copied to
  int dx, dy;       // where the source's corner lies on it
};

using CanvasCopyLoops = EitherLoops;

TEST_P(CanvasCopyLoops, CopiesWhatSdlCopies) {
  // Rows are copied 32 bytes a step where they are that long: rows shorter
  // than a step, of one step, of a few (unrolled) and of many, the last
  // step going over bytes again, at 2 and 4 bytes a pixel.
  const Copy copies[] = {
      {"shorter than a step", {3, 4, 5, 6}, 0, 0},
      {"one step of 32-bit pixels", {2, 2, 8, 3}, 0, 0},
      {"several steps", {1, 3, 27, 5}, 0, 0},
      {"six steps", {2, 1, 44, 3}, 0, 0},
      {"the whole surface", {0, 0, 64, 30}, 0, 0},
      {"from a moved source", {4, 5, 20, 4}, 3, 2},
      {"cut by both surfaces", {-5, -3, 90, 40}, -12, 4},
      {"outside the surface", {70, 0, 5, 5}, 0, 0},
      {"outside the source", {0, 0, 10, 10}, 0, 25},
  };
  for (const uint32_t format : {uint32_t{SDL_PIXELFORMAT_RGB888}, uint32_t{SDL_PIXELFORMAT_RGB565}}) {
    for (const Copy& c : copies) {
      SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " " + c.name);
      const SurfacePtr from = noise(format, 80, 20, 1);
      SurfacePtr expected = noise(format, 64, 30, 2);
      SurfacePtr drawn = noise(format, 64, 30, 2);
      SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE);
      SDL_Rect source{c.region.x - c.dx, c.region.y - c.dy, c.region.w, c.region.h};
      SDL_Rect target = c.region;
      ASSERT_EQ(SDL_BlitSurface(from.get(), &source, expected.get(), &target), 0);
      copyPixels(from.get(), drawn.get(), c.region, c.dx, c.dy);
      EXPECT_EQ(firstDifferentRow(expected.get(), drawn.get()), -1);
    }
  }
}

GULPO_EITHER_LOOPS(CanvasCopyLoops);

}  // namespace
}  // namespace gulpo::sdl
