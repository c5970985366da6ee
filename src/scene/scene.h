// What the window shows, as a flat list of drawing operations in screen
// pixels, back to front. Built from the control model alone and free of SDL,
// so the same list serves as the snapshot that tells whether anything visible
// changed since the last frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/layout.h"

namespace gulpo {

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct DrawOp {
  enum class Kind : uint8_t {
    Fill,     // rect in colour
    Picture,  // picture stretched to rect
    Text,     // caption in font and colour, top-aligned in rect, left or centred
  };
  Kind kind = Kind::Fill;
  // Which control, and which part of it, this draws: the same in every frame
  // and rising along the list, so that two frames line up by it.
  uint32_t id = 0;
  PixelRect rect;
  PixelRect clip;  // the container's area: nothing is drawn outside it
  Rgb colour;
  Picture picture = Picture::None;
  std::string text;
  FontFace face = FontFace::Sans;
  int pixelHeight = 0;  // already scaled
  bool bold = false;
  bool centred = false;
  friend bool operator==(const DrawOp&, const DrawOp&) = default;
};

struct Scene {
  std::vector<DrawOp> ops;
  friend bool operator==(const Scene&, const Scene&) = default;
};

// Where the two scenes differ on screen: the areas of the operations that
// only one of them has, merged where they overlap. Drawing `after` inside
// these areas over a frame of `before` gives a frame of `after`.
std::vector<PixelRect> changedAreas(const Scene& before, const Scene& after);

PixelRect intersect(PixelRect a, PixelRect b);
inline bool empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

// Twips to pixels at `scale` times 96 dots per inch, rounded down.
inline int toPixels(int32_t twips, int scale) {
  const int64_t scaled = int64_t{twips} * scale;
  const int64_t q = scaled / kTwipsPerPixel;
  return static_cast<int>(scaled % kTwipsPerPixel < 0 ? q - 1 : q);
}

// The whole window: the board with its tiles, actors and labels, then the
// labels and life icons below it. The sprite holders are never drawn.
Scene composeScene(const Controls& ui, int scale);
// The same into an existing scene, reusing its storage.
void composeScene(const Controls& ui, int scale, Scene& into);

}  // namespace gulpo
