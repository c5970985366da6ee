// Writing pictures as PNG files with libpng.
#pragma once

#include <string>

#include "art/indexed_image.h"
#include "art/pictures.h"

namespace gulpo::art_tool {

// Writes a palette PNG with the picture's own palette and transparency.
// Throws std::runtime_error when the file cannot be written.
void writePng(const std::string& path, const art::IndexedImage& image);

// Writes an RGBA PNG. Throws std::runtime_error when the file cannot be written.
void writePng(const std::string& path, const art::Bitmap& bitmap);

}  // namespace gulpo::art_tool
