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

// What the first operations of a scene were composed from: the window's
// background, the board and its tiles. Only eating a dot changes them, so a
// scene composed again keeps them while this still matches the controls.
struct SceneBase {
  int scale = 0;
  PixelRect client;
  PixelRect box;
  int borderPx = 0;
  Rgb background;
  std::vector<Image> tiles;  // the walls, then the dots
};

// Whether two bases give the same operations.
bool sameBase(const SceneBase& a, const SceneBase& b);

struct Scene {
  std::vector<DrawOp> ops;
  // ops[0, baseEnd) are the base's: the same in every scene of the same
  // baseVersion, a number that its SceneComposer gave no other base.
  // Version 0: the scene's base has no number (composeScene, or built by
  // hand), so nothing takes it to be the same as another's.
  size_t baseEnd = 0;
  uint64_t baseVersion = 0;
  SceneBase base;
  // Two scenes are equal when they draw the same.
  friend bool operator==(const Scene& a, const Scene& b) { return a.ops == b.ops; }
};

// Whether both scenes begin with the same base operations: both numbered by
// one SceneComposer, with the same number or the same base composed again.
bool sameBaseOps(const Scene& a, const Scene& b);

// What a user of scenes remembers of the base it built something from (a
// texture, a grid), to know whether a later scene still has that base.
class BaseMark {
 public:
  // Whether `scene` has the marked base. A base that matches by contents
  // only lends its number to the mark, so the next check compares numbers.
  bool holds(const Scene& scene);
  void mark(const Scene& scene);
  void clear() { version_ = 0; }

 private:
  uint64_t version_ = 0;  // 0: nothing marked
  size_t end_ = 0;
  SceneBase base_;
};

// Where the two scenes differ on screen: the areas of the operations that
// only one of them has, merged where they overlap. Drawing `after` inside
// these areas over a frame of `before` gives a frame of `after`.
std::vector<PixelRect> changedAreas(const Scene& before, const Scene& after);

// Inline: the painter asks this of every operation in every area, every frame.
inline PixelRect intersect(PixelRect a, PixelRect b) {
  const int x0 = a.x > b.x ? a.x : b.x;
  const int y0 = a.y > b.y ? a.y : b.y;
  const int x1 = a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w;
  const int y1 = a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h;
  return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}
inline bool empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

// Twips to pixels at `scale` times 96 dots per inch, rounded down.
inline int toPixels(int32_t twips, int scale) {
  const int64_t scaled = int64_t{twips} * scale;
  const int64_t q = scaled / kTwipsPerPixel;
  return static_cast<int>(scaled % kTwipsPerPixel < 0 ? q - 1 : q);
}

// The whole window: the board with its tiles, actors and labels, then the
// labels and life icons below it. The sprite holders are never drawn. A
// scene on its own: its base has no number.
Scene composeScene(const Controls& ui, int scale);

// Composes the scenes of one window, frame after frame, and numbers their
// bases: a base composed anew gets the next number, the same base composed
// again (into the other scene of a pair) the number it had. Numbers are
// compared only between scenes of the same composer.
class SceneComposer {
 public:
  // The whole window, as composeScene, into `into`, reusing its storage,
  // and its base's operations if the base has not changed since. `into` is
  // new or was composed by this composer.
  void compose(const Controls& ui, int scale, Scene& into);

 private:
  SceneBase numbered_;   // the base numbered last
  uint64_t number_ = 0;  // its number; 0: none yet
};

}  // namespace gulpo
