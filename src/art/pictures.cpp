// Every picture is drawn once, on first use, and kept for the program's life.
// The player's other headings are the right-facing drawings turned or mirrored,
// so the mouth always points the way the player goes.
#include "art/pictures.h"

#include <array>
#include <cstddef>

#include "art/drawings.h"
#include "art/palette_pictures.h"

namespace gulpo::art {

namespace {

constexpr size_t kPictureCount = static_cast<size_t>(kGhoulPictures.back()) + 1;

size_t slot(Picture which) { return static_cast<size_t>(which); }

std::array<IndexedImage, kPictureCount> drawAll() {
  std::array<IndexedImage, kPictureCount> all{};
  all[slot(Picture::Wall)] = drawWall();
  all[slot(Picture::Dot)] = drawDot();
  for (bool open : {true, false}) {
    IndexedImage right = drawPlayerFacingRight(open);
    all[slot(open ? Picture::RightOn : Picture::RightOff)] = right;
    all[slot(open ? Picture::LeftOn : Picture::LeftOff)] = right.mirrored();
    all[slot(open ? Picture::UpOn : Picture::UpOff)] = right.turnedAnticlockwise();
    all[slot(open ? Picture::DownOn : Picture::DownOff)] = right.turnedClockwise();
  }
  for (size_t i = 0; i < kGhoulPictures.size(); ++i) all[slot(kGhoulPictures[i])] = drawGhoul(static_cast<int>(i) + 1);
  return all;
}

const std::array<IndexedImage, kPictureCount>& palettePictures() {
  static const std::array<IndexedImage, kPictureCount> all = drawAll();
  return all;
}

}  // namespace

const IndexedImage& palettePicture(Picture which) { return palettePictures()[slot(which)]; }

const IndexedImage& paletteWindowIcon() {
  static const IndexedImage icon = drawWindowIcon();
  return icon;
}

const Bitmap& picture(Picture which) {
  static const std::array<Bitmap, kPictureCount> all = [] {
    std::array<Bitmap, kPictureCount> bitmaps{};
    for (size_t i = 0; i < kPictureCount; ++i) bitmaps[i] = palettePictures()[i].toBitmap();
    return bitmaps;
  }();
  return all[slot(which)];
}

const Bitmap& windowIcon() {
  static const Bitmap icon = paletteWindowIcon().toBitmap();
  return icon;
}

}  // namespace gulpo::art
