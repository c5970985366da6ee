// The canvas's colours in the bits of each X visual the present serves.
#include "sdl/platform/x11/pixel_packing.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gulpo::sdl {
namespace {

// The window's colours: black, the border greys, white, and the captions'.
constexpr uint32_t kPalette[] = {0x000000, 0x404040, 0x808080, 0xC0C0C0, 0xFFFFFF,
                                 0x00FFFF, 0xFF0000, 0x00FF00, 0xFF8000, 0x0000FF};

constexpr VisualFormat kDepth16{16, 16, 0xF800, 0x07E0, 0x001F};
constexpr VisualFormat kDepth24{24, 32, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr VisualFormat kDepth30{30, 32, 0x3FF00000, 0x000FFC00, 0x000003FF};

TEST(PixelPacking, SixteenAndTwentyFourBitsDrawInTheVisualsOwnFormatAsSdlsFramebufferDoes) {
  for (const VisualFormat& visual : {kDepth16, kDepth24}) {
    SCOPED_TRACE(visual.depth);
    const auto packing = PixelPacking::forVisual(visual);
    ASSERT_TRUE(packing.has_value());
    EXPECT_TRUE(packing->copiesAsIs());
    EXPECT_EQ(packing->bytesPerPixel(), visual.bitsPerPixel / 8);
    EXPECT_EQ(packing->canvasFormat(),
              SDL_MasksToPixelFormatEnum(visual.bitsPerPixel, visual.redMask, visual.greenMask, visual.blueMask, 0));
  }
  EXPECT_EQ(PixelPacking::forVisual(kDepth16)->canvasFormat(), uint32_t{SDL_PIXELFORMAT_RGB565});
}

// Each 8-bit colour widened to 10 bits by repeating its top bits: full
// white, and grey 128 as 0x202 (a slip in the packing once made it black).
TEST(PixelPacking, ThirtyBitsTakeEveryColourOfThePaletteExactly) {
  const auto packing = PixelPacking::forVisual(kDepth30);
  ASSERT_TRUE(packing.has_value());
  EXPECT_FALSE(packing->copiesAsIs());
  EXPECT_EQ(packing->canvasFormat(), uint32_t{SDL_PIXELFORMAT_RGB888});
  const auto ten = [](uint32_t c) { return c << 2 | c >> 6; };
  for (const uint32_t colour : kPalette) {
    SCOPED_TRACE(colour);
    const uint32_t r = colour >> 16 & 0xFF;
    const uint32_t g = colour >> 8 & 0xFF;
    const uint32_t b = colour & 0xFF;
    const uint32_t packed = packing->pack(0xFF000000 | colour);
    EXPECT_EQ(packed, ten(r) << 20 | ten(g) << 10 | ten(b));
    // Read back either way, by the top bits or by scaling: the colour drawn.
    EXPECT_EQ(packed >> 22 & 0xFF, r);
    EXPECT_EQ(((packed & 0x3FF) * 255 + 511) / 1023, b);
  }
  EXPECT_EQ(packing->pack(0x808080), 0x20280A02u);
  EXPECT_EQ(packing->pack(0xFFFFFF), 0x3FFFFFFFu);
}

// Rows are packed by shifts, eight pixels at a time, the last eight of a
// longer row overlapping the others and shorter rows one by one: every
// colour must come out as pack() gives it, in either order of the colours,
// whatever the canvas's unused top byte holds, at every row length and
// however far apart the rows lie.
TEST(PixelPacking, RowsTakeEveryColourAsOnePixelDoes) {
  constexpr VisualFormat kBgr30{30, 32, 0x000003FF, 0x000FFC00, 0x3FF00000};
  for (const VisualFormat& visual : {kDepth30, kBgr30}) {
    SCOPED_TRACE(visual.redMask);
    const auto packing = PixelPacking::forVisual(visual);
    ASSERT_TRUE(packing.has_value());
    std::vector<uint32_t> row(4099);  // not a multiple of four
    std::vector<uint32_t> packed(row.size());
    for (uint32_t first = 0; first < (1u << 24); first += static_cast<uint32_t>(row.size())) {
      for (size_t i = 0; i < row.size(); ++i) row[i] = (first + static_cast<uint32_t>(i)) * 0x01000001u;
      packing->packRows(row.data(), 0, packed.data(), 0, static_cast<int>(row.size()), 1);
      for (size_t i = 0; i < row.size(); ++i) {
        ASSERT_EQ(packed[i], packing->pack(row[i] & 0xFFFFFF)) << std::hex << row[i];
      }
    }
    for (int length = 0; length <= 17; ++length) {
      SCOPED_TRACE(length);
      std::fill(packed.begin(), packed.end(), 0xDEADBEEF);
      packing->packRows(row.data(), 0, packed.data(), 0, length, 1);
      for (size_t i = 0; i < row.size(); ++i) {
        ASSERT_EQ(packed[i], i < static_cast<size_t>(length) ? packing->pack(row[i] & 0xFFFFFF) : 0xDEADBEEF) << i;
      }
    }
    // Several rows at once, each side at its own pitch.
    std::vector<uint32_t> block(3 * 19, 0xDEADBEEF);
    packing->packRows(row.data(), 17 * 4, block.data(), 19 * 4, 13, 3);
    for (size_t i = 0; i < block.size(); ++i) {
      const size_t y = i / 19;
      const size_t x = i % 19;
      ASSERT_EQ(block[i], x < 13 ? packing->pack(row[y * 17 + x] & 0xFFFFFF) : 0xDEADBEEF) << y << ", " << x;
    }
  }
}

// The window's background is packed a colour at a time, before SDL draws a
// frame: every value must come out as SDL's 5-6-5 canvas and the 30-bit
// packing give it, or the first frame changes the picture already shown.
TEST(PixelPacking, OneColourValueAgreesWithTheFramesAtEveryDepth) {
  SDL_PixelFormat* rgb565 = SDL_AllocFormat(SDL_PIXELFORMAT_RGB565);
  ASSERT_NE(rgb565, nullptr);
  const auto thirty = PixelPacking::forVisual(kDepth30);
  ASSERT_TRUE(thirty.has_value());
  for (uint32_t v = 0; v < 256; ++v) {
    SCOPED_TRACE(v);
    const auto c = static_cast<uint8_t>(v);
    EXPECT_EQ(packComponent(v, kDepth16.redMask), SDL_MapRGB(rgb565, c, 0, 0));
    EXPECT_EQ(packComponent(v, kDepth16.greenMask), SDL_MapRGB(rgb565, 0, c, 0));
    EXPECT_EQ(packComponent(v, kDepth16.blueMask), SDL_MapRGB(rgb565, 0, 0, c));
    EXPECT_EQ(packComponent(v, kDepth24.greenMask), v << 8);
    EXPECT_EQ(
        packComponent(v, kDepth30.redMask) | packComponent(v, kDepth30.greenMask) | packComponent(v, kDepth30.blueMask),
        thirty->pack(v << 16 | v << 8 | v));
  }
  SDL_FreeFormat(rgb565);
}

TEST(PixelPacking, RefusesVisualsItCannotServe) {
  const VisualFormat refused[] = {
      {8, 8, 0xE0, 0x1C, 0x03},                // 8 bits a pixel
      {24, 24, 0xFF0000, 0x00FF00, 0x0000FF},  // packed in 3 bytes
      {24, 32, 0xFF0F00, 0x00F000, 0x0000FF},  // a colour's bits not in one run
      {24, 32, 0, 0x00FF00, 0x0000FF},         // no red
  };
  for (const VisualFormat& visual : refused) EXPECT_FALSE(PixelPacking::forVisual(visual).has_value());
}

}  // namespace
}  // namespace gulpo::sdl
