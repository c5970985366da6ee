/*
 * Writes pictures with writePng and reads them back through libpng's simplified API. Palette
 * images and RGBA bitmaps must both come back as the same RGBA pixels, and an unwritable path must
 * throw. The fixture makes a temporary directory named after the current test before each test and
 * deletes it afterwards. The last test checks how contactSheet lays pictures side by side,
 * enlarged on black.
 */
#include "png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "art/palette_pictures.h"
#include "art/pictures.h"
#include "contact_sheet.h"
#include "pixels.h"

namespace gulpo::art_test {
namespace {

namespace fs = std::filesystem;

// Reads a PNG of any kind back as RGBA.
Bitmap readPng(const std::string& path) {
  png_image image{};
  // The simplified API requires version to be set before begin_read.
  image.version = PNG_IMAGE_VERSION;
  Bitmap b;
  // If the file cannot be opened, the default Bitmap comes back, and the checks that follow then
  // fail.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return b;
  // Asking for PNG_FORMAT_RGBA makes libpng convert whatever was stored, palette included, into
  // four 8-bit channels written straight into the pixel vector.
  image.format = PNG_FORMAT_RGBA;
  b.width = static_cast<int>(image.width);
  b.height = static_cast<int>(image.height);
  b.pixels.resize(static_cast<size_t>(b.width) * static_cast<size_t>(b.height));
  // A row stride of 0 means tightly packed rows; a failed read returns an empty Bitmap.
  if (!png_image_finish_read(&image, nullptr, b.pixels.data(), 0, nullptr)) return Bitmap{};
  return b;
}

class ArtPngFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the directory after the test keeps tests from sharing files.
    dir_ = fs::temp_directory_path() /
           ("gulpo-art-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(ArtPngFile, PalettePngReadsBackAsThePicture) {
  for (int i = static_cast<int>(Picture::Wall); i <= static_cast<int>(kGhoulPictures.back()); ++i) {
    auto p = static_cast<Picture>(i);
    // The same file name is reused, so each picture overwrites the previous one.
    art_tool::writePng(path("picture.png"), art::palettePicture(p));
    Bitmap back = readPng(path("picture.png"));
    EXPECT_EQ(back.width, art::picture(p).width) << i;
    EXPECT_EQ(back.height, art::picture(p).height) << i;
    EXPECT_TRUE(back.pixels == art::picture(p).pixels) << i;
  }
  art_tool::writePng(path("icon.png"), art::paletteWindowIcon());
  EXPECT_TRUE(readPng(path("icon.png")).pixels == art::windowIcon().pixels);
}

TEST_F(ArtPngFile, RgbaPngReadsBackAsTheBitmap) {
  art_tool::writePng(path("icon.png"), art::windowIcon());
  Bitmap back = readPng(path("icon.png"));
  EXPECT_EQ(back.width, 32);
  EXPECT_TRUE(back.pixels == art::windowIcon().pixels);
}

TEST_F(ArtPngFile, UnwritablePathThrows) {
  // no/such/dir does not exist inside the fresh directory, so writing there fails with
  // runtime_error.
  EXPECT_THROW(art_tool::writePng(path("no/such/dir/x.png"), art::windowIcon()), std::runtime_error);
}

TEST(ArtContactSheet, PicturesSideBySideEnlargedOnBlack) {
  Bitmap a;
  a.width = 2;
  a.height = 1;
  a.pixels = {rgb(0xFF0000), Rgba{}};
  Bitmap b;
  b.width = 1;
  b.height = 2;
  b.pixels = {rgb(0x00FF00), rgb(0x0000FF)};
  Bitmap sheet = art_tool::contactSheet({&a, &b}, 3, 1);
  // gap, a (2), gap, b (1), gap across; gap, 2 rows, gap down; all times 3.
  ASSERT_EQ(sheet.width, 6 * 3);
  ASSERT_EQ(sheet.height, 4 * 3);
  const Rgba black = rgb(0x000000);
  struct Case {
    int x, y;
    Rgba colour;
  };
  // a's red pixel covers sheet pixels 3-5, and its transparent pixel shows black at 6; b begins at
  // column (1 + 2 + 1) × 3 = 12, green in rows 3-5 and blue in rows 6-8, with black gap rows from
  // 9 on.
  const Case cases[] = {
      {0, 0, black},          {3, 3, rgb(0xFF0000)},  {5, 5, rgb(0xFF0000)}, {6, 3, black},  // transparent on black
      {12, 3, rgb(0x00FF00)}, {14, 8, rgb(0x0000FF)}, {12, 9, black},        {17, 11, black},
  };
  for (const Case& c : cases) EXPECT_EQ(sheet.at(c.x, c.y), c.colour) << c.x << "," << c.y;
}

}  // namespace
}  // namespace gulpo::art_test
