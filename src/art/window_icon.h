// The window icon at the sizes a desktop shows it, for the icon theme.
#pragma once

#include "art/pictures.h"

namespace gulpo::art {

// The icon at size by size pixels. Below 32 it is drawn afresh at that size,
// since scaling the 32 pixel picture down drops its eye and its lit edge;
// from 32 up it is the window icon scaled by whole pixels (nearest
// neighbour), so the pixel art stays sharp.
Bitmap windowIconAt(int size);

}  // namespace gulpo::art
