// Our own fills and caption blends give exactly what SDL's software renderer
// gives on the canvas formats they are used on, padding byte included.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "either_loops.h"
#include "noisy_canvas.h"
#include "sdl/base/sdl_handles.h"
#include "sdl/draw/canvas_blend.h"

namespace gulpo::sdl {
namespace {

// With the caption's alpha set to its column, the 256 columns run through alpha 0 to 255 exactly
// once per row.
constexpr int kWidth = 256;  // a column for every alpha
constexpr int kHeight = 48;

// Both tests of blending and filling run on each of these formats, the two that drawsOwnCaptions
// accepts below.
const uint32_t kFormats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888};

// The caption as the painter hands it to SDL's renderer.
TexturePtr captionTexture(SDL_Renderer* renderer, const Coverage& caption, Rgb colour) {
  // ARGB8888 at 32 bits, so each pixel is one uint32_t with the alpha in its top byte, as the
  // packing below expects.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, caption.width, caption.height, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < caption.height; ++y) {
    // Rows are found through the pitch, which may be wider than the width times four bytes.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < caption.width; ++x) {
      // Coverage goes into the alpha byte and the colour into the low 24 bits: alpha 128 in red
      // (255, 0, 0) gives 0x80FF0000.
      row[x] = uint32_t{caption.alpha[static_cast<size_t>(y * caption.width + x)]} << 24 | uint32_t{colour.r} << 16 |
               uint32_t{colour.g} << 8 | colour.b;
    }
  }
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
  // Blend mode, so the renderer mixes by alpha instead of copying the texture's pixels over the
  // canvas.
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

using CanvasBlendLoops = EitherLoops;

TEST_P(CanvasBlendLoops, BlendsEveryAlphaAsSdlDoes) {
  // Every alpha in every row, over a different background in each pixel.
  Coverage caption{kWidth, kHeight, {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) caption.alpha.push_back(static_cast<uint8_t>(x));
  }
  const Rgb colours[] = {{255, 255, 255}, {0, 0, 0},     {0, 255, 0},   {255, 0, 0},
                         {255, 128, 0},   {0, 255, 255}, {1, 127, 254}, {200, 73, 9}};
  for (const uint32_t format : kFormats) {
    for (const Rgb colour : colours) {
      SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " colour " + std::to_string(colour.r) + "," +
                   std::to_string(colour.g) + "," + std::to_string(colour.b));
      // The expected and drawn canvases are made by the same call with the same seed, so the
      // comparison sees only what drawing changed, padding byte included.
      SurfacePtr expected = noisyCanvas(format, kWidth, kHeight, colour.r * 65536u + colour.g * 256u + colour.b);
      // The software renderer draws straight into the expected surface.
      RendererPtr renderer(SDL_CreateSoftwareRenderer(expected.get()));
      TexturePtr texture = captionTexture(renderer.get(), caption, colour);
      SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
      // Carries out queued drawing before the surface is read.
      SDL_RenderFlush(renderer.get());

      SurfacePtr drawn = noisyCanvas(format, kWidth, kHeight, colour.r * 65536u + colour.g * 256u + colour.b);
      // Origin and a clip of the whole canvas, matching the copy to a null destination above.
      blendCaption(drawn.get(), 0, 0, SDL_Rect{0, 0, kWidth, kHeight}, caption, inkOf(colour));
      EXPECT_TRUE(sameCanvas(expected.get(), drawn.get()));
    }
  }
}

TEST_P(CanvasBlendLoops, PlacesAndCutsACaptionAsSdlDoes) {
  struct Placement {
    const char* name;
    int x, y;
    SDL_Rect clip;  // in the canvas, as the painter cuts it
  };
  // Worked cases: "past the right and bottom" at 240, 40 leaves 16 of 31 columns and 8 of 17 rows
  // on the 256 by 48 canvas; "outside its clip" covers 5..35 by 5..21, clear of the clip at 100,
  // 30, so nothing may be drawn.
  const Placement placements[] = {
      {"inside", 30, 10, {0, 0, kWidth, kHeight}},
      {"clipped on every side", 20, 5, {25, 9, 17, 11}},
      {"over the top left corner", -7, -4, {0, 0, kWidth, kHeight}},
      {"past the right and bottom", 240, 40, {0, 0, kWidth, kHeight}},
      {"outside its clip", 5, 5, {100, 30, 10, 10}},
  };
  // A fixed seed, so every format and placement blends the same caption.
  std::mt19937 random(5);
  Coverage caption{31, 17, {}};
  // The cast keeps the low byte of each draw, any alpha from 0 to 255.
  for (int i = 0; i < caption.width * caption.height; ++i) caption.alpha.push_back(static_cast<uint8_t>(random()));
  const Rgb colour{0, 255, 0};
  for (const uint32_t format : kFormats) {
    for (const Placement& p : placements) {
      SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " " + p.name);
      SurfacePtr expected = noisyCanvas(format, kWidth, kHeight, 2);
      RendererPtr renderer(SDL_CreateSoftwareRenderer(expected.get()));
      TexturePtr texture = captionTexture(renderer.get(), caption, colour);
      // The same clip is set on the renderer and handed to blendCaption, so both cut alike.
      SDL_RenderSetClipRect(renderer.get(), &p.clip);
      // The destination has the caption's own size, so SDL copies without scaling.
      const SDL_Rect dst{p.x, p.y, caption.width, caption.height};
      SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &dst);
      SDL_RenderFlush(renderer.get());

      SurfacePtr drawn = noisyCanvas(format, kWidth, kHeight, 2);
      blendCaption(drawn.get(), p.x, p.y, p.clip, caption, inkOf(colour));
      EXPECT_TRUE(sameCanvas(expected.get(), drawn.get()));
    }
  }
}

TEST_P(CanvasBlendLoops, FillsAsSdlDoes) {
  // Rows filled eight pixels a step where they are that wide, the last step
  // going over pixels again where the width is not a multiple of eight.
  const SDL_Rect rects[] = {{0, 0, kWidth, kHeight}, {3, 7, 40, 1}, {5, 2, 13, 4}, {9, 30, 8, 2}, {100, 20, 1, 28}};
  const Rgb colours[] = {{0, 0, 0}, {0, 255, 0}, {12, 34, 56}};
  for (const uint32_t format : kFormats) {
    for (const SDL_Rect& rect : rects) {
      for (const Rgb colour : colours) {
        SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " rect at " + std::to_string(rect.x) + "," +
                     std::to_string(rect.y));
        SurfacePtr expected = noisyCanvas(format, kWidth, kHeight, 3);
        RendererPtr renderer(SDL_CreateSoftwareRenderer(expected.get()));
        // Alpha 255, so the fill replaces the canvas pixels rather than blending with them.
        SDL_SetRenderDrawColor(renderer.get(), colour.r, colour.g, colour.b, 255);
        SDL_RenderFillRect(renderer.get(), &rect);
        SDL_RenderFlush(renderer.get());

        SurfacePtr drawn = noisyCanvas(format, kWidth, kHeight, 3);
        fillCanvas(drawn.get(), rect, colour);
        EXPECT_TRUE(sameCanvas(expected.get(), drawn.get()));
      }
    }
  }
}

// Only the two formats accepted here get the canvas's own blending; others are drawn through SDL.
TEST(CanvasBlend, IsLeftToSdlOnOtherCanvases) {
  EXPECT_TRUE(drawsOwnCaptions(SDL_PIXELFORMAT_RGB888));
  EXPECT_TRUE(drawsOwnCaptions(SDL_PIXELFORMAT_ARGB8888));
  // Depth 16, a 10-bit canvas, and the colours in the other order.
  EXPECT_FALSE(drawsOwnCaptions(SDL_PIXELFORMAT_RGB565));
  EXPECT_FALSE(drawsOwnCaptions(SDL_PIXELFORMAT_ARGB2101010));
  EXPECT_FALSE(drawsOwnCaptions(SDL_PIXELFORMAT_BGR888));
}

GULPO_EITHER_LOOPS(CanvasBlendLoops);

}  // namespace
}  // namespace gulpo::sdl
