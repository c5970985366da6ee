// How the controls become drawing operations, shared by the whole scene's
// composition (scene.cpp) and the tracker that composes again only the
// controls that changed (scene_tracker.cpp), so that both give the same.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "art/pictures.h"
#include "scene/scene.h"

namespace gulpo::composing {

// The border look: sunken, lit from the upper left, as the toolkit's 3-D
// controls are. A thin border is one such ring, the board's two.
inline constexpr Rgb kShadow{128, 128, 128};
inline constexpr Rgb kDarkShadow{64, 64, 64};
inline constexpr Rgb kLight{255, 255, 255};
inline constexpr Rgb kFace{192, 192, 192};

inline PixelRect inset(PixelRect r, int by) {
  return {r.x + by, r.y + by, std::max(0, r.w - 2 * by), std::max(0, r.h - 2 * by)};
}

// Builds the operations for the controls of one container: positions are in
// twips from the container's origin, and nothing leaves its area.
class Composer {
 public:
  // Controls are numbered from firstControl on, in the order they are drawn.
  Composer(Scene& scene, int scale, int originX, int originY, PixelRect area, uint32_t firstControl)
      : scene_(scene), scale_(scale), originX_(originX), originY_(originY), area_(area), control_(firstControl) {}

  // Starts the operations of the next control. Every control is counted,
  // drawn or not, so that each keeps its number from frame to frame.
  void nextControl() {
    ++control_;
    part_ = 0;
  }
  uint32_t controlsSoFar() const { return control_ + 1; }
  // Counts controls composed before, in a scene this one goes on from.
  void skipControls(uint32_t count) { control_ += count; }

  PixelRect rectOf(int32_t left, int32_t top, int32_t width, int32_t height) const {
    return {originX_ + px(left), originY_ + px(top), px(width), px(height)};
  }

  void fill(PixelRect r, Rgb colour) {
    DrawOp op = start(DrawOp::Kind::Fill);
    op.rect = r;
    op.clip = area_;
    op.colour = colour;
    scene_.ops.push_back(std::move(op));
  }

  // A sunken ring `width` pixels wide just inside r.
  void ring(PixelRect r, int width, Rgb topLeft, Rgb bottomRight) {
    fill({r.x, r.y + r.h - width, r.w, width}, bottomRight);
    fill({r.x + r.w - width, r.y, width, r.h}, bottomRight);
    fill({r.x, r.y, r.w - width, width}, topLeft);
    fill({r.x, r.y, width, r.h - width}, topLeft);
  }

  void thinBorder(PixelRect r) { ring(r, px(kTwipsPerPixel), kShadow, kLight); }

  void image(const Image& img) {
    nextControl();
    if (!img.visible || img.picture == Picture::None) return;
    PixelRect r = rectOf(img.left, img.top, img.width, img.height);
    if (img.border) {
      thinBorder(r);
      r = inset(r, px(kTwipsPerPixel));
    }
    if (!img.stretch) {
      // At its own size, cut off where the control ends.
      const art::Bitmap& bitmap = art::picture(img.picture);
      r.w = std::min(r.w, bitmap.width * scale_);
      r.h = std::min(r.h, bitmap.height * scale_);
    }
    DrawOp op = start(DrawOp::Kind::Picture);
    op.rect = r;
    op.clip = area_;
    op.picture = img.picture;
    scene_.ops.push_back(std::move(op));
  }

  void label(const Label& l) {
    nextControl();
    if (!l.visible) return;
    PixelRect r = rectOf(l.left, l.top, l.width, l.height);
    if (l.opaque) fill(r, l.background);
    if (l.border) {
      thinBorder(r);
      r = inset(r, px(kTwipsPerPixel));
    }
    if (l.caption.empty()) return;
    DrawOp op = start(DrawOp::Kind::Text);
    op.rect = r;
    op.clip = intersect(r, area_);
    op.colour = l.color;
    op.text = l.caption;
    op.face = l.font.face;
    op.pixelHeight = l.font.pixelHeight * scale_;
    op.bold = l.font.bold;
    op.centred = l.centred;
    scene_.ops.push_back(std::move(op));
  }

 private:
  int px(int32_t twips) const { return toPixels(twips, scale_); }

  DrawOp start(DrawOp::Kind kind) {
    DrawOp op;
    op.kind = kind;
    op.id = control_ << 4 | part_++;  // no control draws more than 16 parts
    return op;
  }

  Scene& scene_;
  int scale_;
  int originX_;
  int originY_;
  PixelRect area_;
  uint32_t control_;
  uint32_t part_ = 0;
};

// The controls drawn over the base, back to front: the player, the ghouls in
// their stacking order and the two banners on the board, then the labels and
// life icons below it. Each is an image or a label.
struct TailControl {
  const Image* image = nullptr;
  const Label* label = nullptr;
};
inline constexpr size_t kBoardTail = 1 + kGhoulCount + 2;
inline constexpr size_t kTailControls = kBoardTail + 4 + 3;
std::array<TailControl, kTailControls> tailControls(const Controls& ui);

// Where a whole composition put things, for composing one control again.
struct ComposeLayout {
  PixelRect client;
  PixelRect inner;          // the board's inner area: the origin of its controls
  PixelRect boardClip;      // what the board's controls are clipped to
  uint32_t boardFirst = 0;  // the board's composer starts at this control
  // The number of each control drawn over the base.
  std::array<uint32_t, kTailControls> tail{};
};

// Composes the whole window into `scene`, keeping its base's operations when
// the base the controls ask for is the one it has. Returns whether the base
// was composed anew, its number then 0. `layout`, if given, learns where
// everything went.
bool composeInto(const Controls& ui, int scale, Scene& scene, ComposeLayout* layout = nullptr);

// Adds to `areas` where `after` differs from `before` on screen, as
// changedAreas does: both are runs of operations rising by id, and the areas
// come out the same whether the operations are walked in one run or control
// by control, in the same order.
void addChangedAreas(std::vector<PixelRect>& areas, std::span<const DrawOp> before, std::span<const DrawOp> after);

// The smallest rectangle holding both.
inline PixelRect unite(PixelRect a, PixelRect b) {
  const int x0 = a.x < b.x ? a.x : b.x;
  const int y0 = a.y < b.y ? a.y : b.y;
  const int x1 = a.x + a.w > b.x + b.w ? a.x + a.w : b.x + b.w;
  const int y1 = a.y + a.h > b.y + b.h ? a.y + a.h : b.y + b.h;
  return {x0, y0, x1 - x0, y1 - y0};
}

// Whether two rectangles, neither empty, share a pixel.
inline bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Adds `r`, which overlaps areas[i] and none before it: merged until it
// overlaps none of the others, which keep their order, and put on the end.
// Apart from addArea, so that its common case stays short.
void mergeArea(std::vector<PixelRect>& areas, PixelRect r, size_t i);

// Adds `r` to `areas`, merged with every area it comes to overlap, as
// addChangedAreas does with each area it finds: the areas never overlap.
// Inline: every actor that moved adds its area, at every frame.
inline void addArea(std::vector<PixelRect>& areas, PixelRect r) {
  if (empty(r)) return;
  // Mostly the new area overlaps none of the others, and only goes on the end.
  const size_t count = areas.size();
  for (size_t i = 0; i < count; ++i) {
    if (overlap(areas[i], r)) {
      mergeArea(areas, r, i);
      return;
    }
  }
  areas.push_back(r);
}

// Adds where something was and where it is now, as addArea of `before` then
// of `after` would.
inline void addMoved(std::vector<PixelRect>& areas, PixelRect before, PixelRect after) {
  // Two overlapping areas added one after the other end up as their union
  // added once: whatever either merges with, the union merges with too.
  if (!empty(before) && !empty(after) && overlap(before, after)) {
    addArea(areas, unite(before, after));
  } else {
    addArea(areas, before);
    addArea(areas, after);
  }
}

}  // namespace gulpo::composing
