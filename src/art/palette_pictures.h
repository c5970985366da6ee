// The artwork as the palette images it is drawn as; pictures.h gives the same
// pictures as RGBA buffers.
#pragma once

#include "art/indexed_image.h"
#include "game/picture.h"

namespace gulpo::art {

// The palette image of a picture of the control model; Picture::None is empty.
const IndexedImage& palettePicture(Picture which);

// The window icon as a palette image, 32 by 32.
const IndexedImage& paletteWindowIcon();

}  // namespace gulpo::art
