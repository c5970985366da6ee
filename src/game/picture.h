// The names of the window's pictures. The control model says which picture
// each image shows; the artwork (art/) draws each of them.
#pragma once

#include <array>
#include <cstdint>

#include "game/ghoul_count.h"

namespace gulpo {

// What an image shows. Copying a picture from one image to another makes both
// show the same picture, so a picture is a value that names its artwork.
enum class Picture : uint8_t {
  None,
  Wall,
  Dot,
  UpOn,
  UpOff,
  DownOn,
  DownOff,
  LeftOn,
  LeftOff,
  RightOn,
  RightOff,
  Ghoul1,  // ghoul 1's picture, then ghoul 2's and so on, one for each ghoul
};

// Ghoul n's picture, for n from 1 to kGhoulCount.
constexpr Picture ghoulPicture(int number) {
  return static_cast<Picture>(static_cast<int>(Picture::Ghoul1) + number - 1);
}

// Each ghoul's picture, ghoul 1 first.
inline constexpr auto kGhoulPictures = [] {
  std::array<Picture, kGhoulCount> pictures{};
  for (int n = 1; n <= kGhoulCount; ++n) pictures[static_cast<size_t>(n - 1)] = ghoulPicture(n);
  return pictures;
}();

}  // namespace gulpo
