// The game's artwork as plain RGBA buffers, drawn by code; no files are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/picture.h"

namespace gulpo::art {

struct Rgba {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;  // 0 transparent, 255 opaque
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A picture at its own pixel size, rows top to bottom, pixels left to right.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;
  const Rgba& at(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// The artwork of a picture of the control model; Picture::None has no pixels.
const Bitmap& picture(Picture which);

// The window icon, 32 by 32.
const Bitmap& windowIcon();

}  // namespace gulpo::art
