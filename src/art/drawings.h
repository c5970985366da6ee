// The hand-made drawings, each at its own pixel size. The turned and mirrored
// player pictures and the RGBA copies are made from these in pictures.cpp.
#pragma once

#include "art/indexed_image.h"

namespace gulpo::art {

// A blue wall block lit from the upper right, 22 by 22, fully opaque.
IndexedImage drawWall();

// A small outlined yellow disc in the middle of a transparent 96 by 96 frame.
IndexedImage drawDot();

// The player's ball facing right, 22 by 22, mouth closed or open.
IndexedImage drawPlayerFacingRight(bool mouthOpen);

// Ghoul 1 (blue), 2 (green), 3 (yellow) or 4 (red), 22 by 22.
IndexedImage drawGhoul(int number);

// The 32 by 32 window icon.
IndexedImage drawWindowIcon();

}  // namespace gulpo::art
