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
  Ghoul1,
  Ghoul2,
  Ghoul3,
  Ghoul4,
};

// Each ghoul's picture, ghoul 1 first.
inline constexpr std::array<Picture, kGhoulCount> kGhoulPictures{Picture::Ghoul1, Picture::Ghoul2, Picture::Ghoul3,
                                                                 Picture::Ghoul4};

}  // namespace gulpo
