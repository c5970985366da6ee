// Our own copy of a sprite gives exactly what SDL's software renderer gives
// for the same picture as a texture, clipped and placed alike, padding byte
// of the canvas included.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "either_loops.h"
#include "noisy_canvas.h"
#include "sdl/base/sdl_handles.h"
#include "sdl/draw/sprite.h"

namespace gulpo::sdl {
namespace {

constexpr int kCanvasW = 40;
constexpr int kCanvasH = 30;

// A picture of random colours, opaque or with a random half of it clear.
std::vector<uint32_t> picture(int width, int height, bool keyed, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (uint32_t& p : argb) {
    p = static_cast<uint32_t>(random()) & 0x00ffffff;
    p |= keyed && random() % 2 == 0 ? 0u : 0xff000000u;
  }
  return argb;
}

struct Placement {
  const char* name;
  int x, y;       // the sprite's corner in the renderer's viewport
  SDL_Rect clip;  // the renderer's clip, in the viewport
  SDL_Rect viewport;
};

using SpriteLoops = EitherLoops;

TEST_P(SpriteLoops, DrawsWhatSdlsSoftwareRendererDraws) {
  const Placement placements[] = {
      {"inside", 5, 4, {0, 0, kCanvasW, kCanvasH}, {0, 0, kCanvasW, kCanvasH}},
      {"clipped on every side", 3, 2, {6, 5, 7, 6}, {0, 0, kCanvasW, kCanvasH}},
      {"over the canvas's edges", -4, 22, {-10, -10, 100, 100}, {0, 0, kCanvasW, kCanvasH}},
      {"past the right and bottom", 30, 25, {0, 0, kCanvasW, kCanvasH}, {0, 0, kCanvasW, kCanvasH}},
      {"outside its clip", 1, 1, {20, 20, 5, 5}, {0, 0, kCanvasW, kCanvasH}},
      {"in a moved viewport", 2, 3, {0, 0, 20, 15}, {9, 7, 20, 15}},
      {"cut by the viewport", 15, 10, {0, 0, 30, 30}, {9, 7, 20, 15}},
  };
  // Rows drawn eight pixels a step: fewer than eight, exactly eight, and
  // several steps with the last one going over pixels again.
  const SDL_Point sizes[] = {{13, 11}, {5, 4}, {8, 3}, {27, 6}};
  const uint32_t formats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888};
  for (const SDL_Point size : sizes) {
    for (const uint32_t format : formats) {
      for (const bool keyed : {false, true}) {
        for (const Placement& p : placements) {
          SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " " + SDL_GetPixelFormatName(format) +
                       (keyed ? " keyed " : " opaque ") + p.name);
          const int w = size.x;
          const int h = size.y;
          const std::vector<uint32_t> argb = picture(w, h, keyed, 3);
          const std::optional<Sprite> sprite = Sprite::make(argb, w, h, format);
          ASSERT_TRUE(sprite.has_value());

          // The painter's texture: the canvas's format when opaque, unblended.
          SurfacePtr expected = noisyCanvas(format, kCanvasW, kCanvasH, 9);
          RendererPtr renderer(SDL_CreateSoftwareRenderer(expected.get()));
          ASSERT_TRUE(renderer);
          const uint32_t textureFormat = keyed ? uint32_t{SDL_PIXELFORMAT_ARGB8888} : format;
          TexturePtr texture(SDL_CreateTexture(renderer.get(), textureFormat, SDL_TEXTUREACCESS_STATIC, w, h));
          std::vector<uint32_t> converted(argb.size());
          SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4, textureFormat, converted.data(), w * 4);
          SDL_UpdateTexture(texture.get(), nullptr, converted.data(), w * 4);
          SDL_SetTextureBlendMode(texture.get(), keyed ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
          SDL_RenderSetViewport(renderer.get(), &p.viewport);
          SDL_RenderSetClipRect(renderer.get(), &p.clip);
          const SDL_Rect dst{p.x, p.y, w, h};
          SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &dst);
          SDL_RenderFlush(renderer.get());

          SurfacePtr drawn = noisyCanvas(format, kCanvasW, kCanvasH, 9);
          SDL_Rect clip{p.clip.x + p.viewport.x, p.clip.y + p.viewport.y, p.clip.w, p.clip.h};
          SDL_Rect cut{};
          SDL_Rect whole{0, 0, kCanvasW, kCanvasH};
          if (SDL_IntersectRect(&clip, &p.viewport, &cut) == SDL_TRUE &&
              SDL_IntersectRect(&cut, &whole, &cut) == SDL_TRUE) {
            sprite->draw(drawn.get(), p.x + p.viewport.x, p.y + p.viewport.y, cut);
          }
          EXPECT_TRUE(sameCanvas(expected.get(), drawn.get()));
        }
      }
    }
  }
}

TEST(Sprite, IsLeftToSdlWhereItCannotMatchIt) {
  std::vector<uint32_t> argb(4, 0xff102030);
  EXPECT_TRUE(Sprite::make(argb, 2, 2, SDL_PIXELFORMAT_RGB888).has_value());
  // Partly transparent: a blend, not a copy.
  argb[1] = 0x80102030;
  EXPECT_FALSE(Sprite::make(argb, 2, 2, SDL_PIXELFORMAT_RGB888).has_value());
  argb[1] = 0x00102030;
  EXPECT_TRUE(Sprite::make(argb, 2, 2, SDL_PIXELFORMAT_RGB888).has_value());
  // Canvases of depth 30 and 16, and a size that does not match the pixels.
  EXPECT_FALSE(Sprite::make(argb, 2, 2, SDL_PIXELFORMAT_ARGB2101010).has_value());
  EXPECT_FALSE(Sprite::make(argb, 2, 2, SDL_PIXELFORMAT_RGB565).has_value());
  EXPECT_FALSE(Sprite::make(argb, 3, 2, SDL_PIXELFORMAT_RGB888).has_value());
}

GULPO_EITHER_LOOPS(SpriteLoops);

}  // namespace
}  // namespace gulpo::sdl
