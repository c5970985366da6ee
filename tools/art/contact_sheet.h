// One image with several pictures side by side on black, enlarged with
// nearest-neighbour scaling, for looking at the artwork.
#pragma once

#include <vector>

#include "art/pictures.h"

namespace gulpo::art_tool {

// The pictures in a row, tops aligned, a gap of `gap` picture pixels around
// and between them, on opaque black; every pixel becomes a `scale` square.
// Transparent pixels show the black ground.
art::Bitmap contactSheet(const std::vector<const art::Bitmap*>& pictures, int scale, int gap);

}  // namespace gulpo::art_tool
