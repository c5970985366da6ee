// Where the board goes in a window larger than it, such as a fullscreen one:
// pure arithmetic, so that it can be tested without a display.
#pragma once

#include "screen/window_scale.h"

namespace gulpo {

// The drawing at `scale` pixels per pixel of the 96-dpi layout, with its top
// left corner at (x, y) in the window's pixels; everything around it is black.
struct BoardPlacement {
  int scale = 1;
  int x = 0;
  int y = 0;
};

// The largest whole multiple of `layout` (its size at scale 1) that fits
// `area`, centred, at least 1 even where the area is smaller: whole
// multiples keep the pixel art sharp. An odd rest puts the extra pixel
// right and below.
BoardPlacement fitBoard(PixelSize layout, PixelSize area);

}  // namespace gulpo
