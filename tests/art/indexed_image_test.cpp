/*
 * Tests IndexedImage, an image whose pixels index a palette of at most 256 colours with a single
 * transparent entry at index 0. paint adds a palette entry only for a colour it has not seen,
 * toBitmap expands the indices to RGBA, and mirrored and the two turns return new images. The last
 * test requires the RGBA pictures and the window icon to be exactly these palette images expanded.
 */
#include "art/indexed_image.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "art/palette_pictures.h"
#include "art/pictures.h"
#include "pixels.h"

namespace gulpo::art_test {
namespace {

using art::IndexedImage;

constexpr Rgba kRed = rgb(0xFF0000);
constexpr Rgba kBlue = rgb(0x0000FF);

TEST(ArtIndexedImage, StartsTransparentAndSharesPaletteEntries) {
  IndexedImage image(3, 2);
  // A new image holds just the transparent entry, and every pixel starts on it.
  EXPECT_EQ(image.palette().size(), 1u);
  EXPECT_EQ(image.at(2, 1).a, 0);
  image.paint(0, 0, kRed);
  image.paint(1, 0, kBlue);
  image.paint(2, 0, kRed);
  image.paint(0, 1, Rgba{9, 9, 9, 0});  // any transparent colour is the one transparent entry
  image.paint(-1, 0, kBlue);            // off the image: ignored
  image.paint(3, 1, kBlue);
  // Red used twice and blue once add two entries to the transparent one, giving 3; the transparent
  // paint and the off-image paints add nothing.
  EXPECT_EQ(image.palette().size(), 3u);
  EXPECT_EQ(image.indexAt(0, 0), image.indexAt(2, 0));
  EXPECT_EQ(image.indexAt(0, 1), 0);
  Bitmap b = image.toBitmap();
  EXPECT_EQ(b.width, 3);
  EXPECT_EQ(b.height, 2);
  EXPECT_EQ(b.at(1, 0), kBlue);
  EXPECT_EQ(b.at(2, 1), Rgba{});
}

TEST(ArtIndexedImage, PaletteHoldsAtMost256Colours) {
  IndexedImage image(16, 16);
  // 255 distinct reds (r from 0 to 254) plus the transparent entry fill all 256 places.
  for (int i = 0; i < 255; ++i) image.paint(i % 16, i / 16, Rgba{static_cast<uint8_t>(i), 0, 0, 255});
  EXPECT_EQ(image.palette().size(), 256u);
  // Painting a colour already in the palette needs no entry, but a 257th colour throws
  // length_error.
  EXPECT_NO_THROW(image.paint(0, 0, Rgba{7, 0, 0, 255}));  // already there
  EXPECT_THROW(image.paint(15, 15, Rgba{0, 1, 0, 255}), std::length_error);
}

// A 3 by 2 picture with every pixel different shows where each one goes.
TEST(ArtIndexedImage, MirrorAndQuarterTurns) {
  IndexedImage image(3, 2);
  auto colour = [](int n) { return Rgba{static_cast<uint8_t>(n), 0, 0, 255}; };
  // 1 2 3
  // 4 5 6
  for (int y = 0; y < 2; ++y) {
    // Pixel (x, y) gets colour number 1 + x + 3y, so (2, 1) is 6.
    for (int x = 0; x < 3; ++x) image.paint(x, y, colour(1 + x + 3 * y));
  }
  struct Case {
    const char* name;
    IndexedImage result;
    int width;
    int height;
    std::vector<int> rows;  // the numbers row by row
  };
  // Turning anticlockwise makes the 3 by 2 image 2 by 3 with the old right column on top as row 3
  // 6; turning clockwise puts the old left column on top as row 4 1.
  const Case cases[] = {
      {"mirrored", image.mirrored(), 3, 2, {3, 2, 1, 6, 5, 4}},
      {"anticlockwise", image.turnedAnticlockwise(), 2, 3, {3, 6, 2, 5, 1, 4}},
      {"clockwise", image.turnedClockwise(), 2, 3, {4, 1, 5, 2, 6, 3}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.result.width(), c.width) << c.name;
    ASSERT_EQ(c.result.height(), c.height) << c.name;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        EXPECT_EQ(c.result.at(x, y), colour(c.rows[static_cast<size_t>(y * c.width + x)]))
            << c.name << " " << x << "," << y;
      }
    }
  }
}

TEST(ArtIndexedImage, RgbaPicturesAreThePaletteImages) {
  // Every Picture value from Wall to the last ghoul is cast from its integer in turn.
  for (int i = static_cast<int>(Picture::Wall); i <= static_cast<int>(kGhoulPictures.back()); ++i) {
    auto p = static_cast<Picture>(i);
    Bitmap expected = art::palettePicture(p).toBitmap();
    EXPECT_EQ(art::picture(p).pixels, expected.pixels) << i;
    EXPECT_EQ(art::picture(p).width, expected.width) << i;
  }
  EXPECT_EQ(art::windowIcon().pixels, art::paletteWindowIcon().toBitmap().pixels);
  // Picture::None has no pixels at all.
  EXPECT_TRUE(art::picture(Picture::None).pixels.empty());
}

}  // namespace
}  // namespace gulpo::art_test
