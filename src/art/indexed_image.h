// A small palette picture: one palette index per pixel. Index 0 is always the
// transparent colour, so a fresh image is transparent all over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "art/pictures.h"

namespace gulpo::art {

class IndexedImage {
 public:
  IndexedImage() = default;
  IndexedImage(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  const std::vector<Rgba>& palette() const { return palette_; }
  uint8_t indexAt(int x, int y) const { return indices_[offset(x, y)]; }
  const Rgba& at(int x, int y) const { return palette_[indexAt(x, y)]; }

  // Paints one pixel; a colour not yet in the palette is added to it. Pixels
  // outside the image are ignored, so shapes may overhang the frame.
  void paint(int x, int y, Rgba colour);

  Bitmap toBitmap() const;

  // The picture flipped left to right.
  IndexedImage mirrored() const;
  // The picture turned a quarter turn: what faced right then faces up.
  IndexedImage turnedAnticlockwise() const;
  // The picture turned a quarter turn: what faced right then faces down.
  IndexedImage turnedClockwise() const;

 private:
  size_t offset(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }
  uint8_t indexOf(Rgba colour);
  template <typename SourceOf>
  IndexedImage remapped(int width, int height, SourceOf source) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> palette_{Rgba{}};
  std::vector<uint8_t> indices_;
};

}  // namespace gulpo::art
