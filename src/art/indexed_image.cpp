#include "art/indexed_image.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace gulpo::art {

namespace {

// Every transparent pixel is the same colour, whatever its RGB, so that a
// palette never carries two transparent entries.
Rgba normalised(Rgba colour) { return colour.a == 0 ? Rgba{} : colour; }

}  // namespace

IndexedImage::IndexedImage(int width, int height)
    : width_(width), height_(height), indices_(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

uint8_t IndexedImage::indexOf(Rgba colour) {
  colour = normalised(colour);
  auto found = std::find(palette_.begin(), palette_.end(), colour);
  if (found != palette_.end()) return static_cast<uint8_t>(found - palette_.begin());
  if (palette_.size() == 256) throw std::length_error("a palette picture holds at most 256 colours");
  palette_.push_back(colour);
  return static_cast<uint8_t>(palette_.size() - 1);
}

void IndexedImage::paint(int x, int y, Rgba colour) {
  if (contains(x, y)) indices_[offset(x, y)] = indexOf(colour);
}

Bitmap IndexedImage::toBitmap() const {
  Bitmap bitmap;
  bitmap.width = width_;
  bitmap.height = height_;
  bitmap.pixels.reserve(indices_.size());
  for (uint8_t index : indices_) bitmap.pixels.push_back(palette_[index]);
  return bitmap;
}

template <typename SourceOf>
IndexedImage IndexedImage::remapped(int width, int height, SourceOf source) const {
  IndexedImage out(width, height);
  out.palette_ = palette_;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto [sx, sy] = source(x, y);
      out.indices_[out.offset(x, y)] = indexAt(sx, sy);
    }
  }
  return out;
}

IndexedImage IndexedImage::mirrored() const {
  return remapped(width_, height_, [this](int x, int y) { return std::pair{width_ - 1 - x, y}; });
}

// The top edge becomes the left edge and the right edge the top edge.
IndexedImage IndexedImage::turnedAnticlockwise() const {
  return remapped(height_, width_, [this](int x, int y) { return std::pair{width_ - 1 - y, x}; });
}

// The top edge becomes the right edge and the right edge the bottom edge.
IndexedImage IndexedImage::turnedClockwise() const {
  return remapped(height_, width_, [this](int x, int y) { return std::pair{y, height_ - 1 - x}; });
}

}  // namespace gulpo::art
