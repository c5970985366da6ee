#include "scene/scene.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <type_traits>

#include "art/pictures.h"

namespace gulpo {

namespace {

// The border look: sunken, lit from the upper left, as the toolkit's 3-D
// controls are. A thin border is one such ring, the board's two.
constexpr Rgb kShadow{128, 128, 128};
constexpr Rgb kDarkShadow{64, 64, 64};
constexpr Rgb kLight{255, 255, 255};
constexpr Rgb kFace{192, 192, 192};

PixelRect inset(PixelRect r, int by) {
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

}  // namespace

namespace {

// Images are compared as bytes: a base holds hundreds, compared at every frame.
static_assert(std::is_trivially_copyable_v<Image> && std::has_unique_object_representations_v<Image>);

// An empty span may hold no pointer at all, which memcmp must never be given.
bool sameImages(const Image* a, std::span<const Image> b) {
  return b.empty() || std::memcmp(a, b.data(), b.size_bytes()) == 0;
}

// Whether `base` is the base with the fields of `like` and the tiles `first`
// then `second` (not `like`'s own): so the controls' tiles are compared
// where they are, without copying them at every frame.
bool sameBase(const SceneBase& base, const SceneBase& like, std::span<const Image> first,
              std::span<const Image> second) {
  return base.scale == like.scale && base.client == like.client && base.box == like.box &&
         base.borderPx == like.borderPx && base.background == like.background &&
         base.tiles.size() == first.size() + second.size() && sameImages(base.tiles.data(), first) &&
         sameImages(base.tiles.data() + first.size(), second);
}

}  // namespace

bool sameBase(const SceneBase& a, const SceneBase& b) { return sameBase(a, b, b.tiles, {}); }

namespace {

bool sameBaseOps(uint64_t versionA, size_t endA, const SceneBase& baseA, uint64_t versionB, size_t endB,
                 const SceneBase& baseB) {
  return versionA != 0 && versionB != 0 && endA == endB && (versionA == versionB || sameBase(baseA, baseB));
}

}  // namespace

bool sameBaseOps(const Scene& a, const Scene& b) {
  return sameBaseOps(a.baseVersion, a.baseEnd, a.base, b.baseVersion, b.baseEnd, b.base);
}

bool BaseMark::holds(const Scene& scene) {
  if (!sameBaseOps(version_, end_, base_, scene.baseVersion, scene.baseEnd, scene.base)) return false;
  version_ = scene.baseVersion;
  return true;
}

void BaseMark::mark(const Scene& scene) {
  version_ = scene.baseVersion;
  end_ = scene.baseEnd;
  base_ = scene.base;
}

namespace {

// Composes the whole window into `scene`, keeping its base's operations when
// the base the controls ask for is the one it has. Returns whether the base
// was composed anew, its number then 0.
bool composeInto(const Controls& ui, int scale, Scene& scene) {
  const PixelRect client{0, 0, toPixels(kClientWidth, scale), toPixels(kClientHeight, scale)};
  Composer window(scene, scale, 0, 0, client, 0);

  // The board: its border counts into its size, and its controls are placed
  // from its inner corner and clipped to its inner area.
  const Board& box = ui.pctBox;
  const PixelRect boxRect = window.rectOf(box.left, box.top, box.width, box.height);
  const int borderPx = toPixels(box.borderWidth, scale);
  const PixelRect inner = inset(boxRect, borderPx);
  SceneBase wanted;  // its tiles are the controls'
  wanted.scale = scale;
  wanted.client = client;
  wanted.box = boxRect;
  wanted.borderPx = borderPx;
  wanted.background = box.background;
  const bool keepBase = scene.baseVersion != 0 && sameBase(scene.base, wanted, ui.walls, ui.dots);
  if (keepBase) {
    scene.ops.resize(scene.baseEnd);
  } else {
    scene.ops.clear();
    window.fill(client, kWindowBackground);
  }
  window.nextControl();
  if (!keepBase) {
    window.fill(boxRect, box.background);
    window.ring(boxRect, borderPx / 2, kShadow, kLight);
    window.ring(inset(boxRect, borderPx / 2), borderPx - borderPx / 2, kDarkShadow, kFace);
  }
  Composer board(scene, scale, inner.x, inner.y, intersect(inner, client), window.controlsSoFar());

  // Back to front: the tiles (which never overlap), the player, the ghouls
  // (each drawn over the player, in the window's stacking order), then the
  // two message labels over all.
  if (keepBase) {
    board.skipControls(static_cast<uint32_t>(ui.walls.size() + ui.dots.size()));
  } else {
    for (const Image& wall : ui.walls) board.image(wall);
    for (const Image& dot : ui.dots) board.image(dot);
    scene.baseEnd = scene.ops.size();
    scene.base = wanted;
    scene.base.tiles.assign(ui.walls.begin(), ui.walls.end());
    scene.base.tiles.insert(scene.base.tiles.end(), ui.dots.begin(), ui.dots.end());
    scene.baseVersion = 0;
  }
  board.image(ui.imgGulpo);
  for (int ghoul : kGhoulDrawOrder) board.image(ui.ghoul(ghoul));
  board.label(ui.lblStart);
  board.label(ui.lblTimer);
  Composer below(scene, scale, 0, 0, client, board.controlsSoFar());

  // Below the board: lblTime covers the foot of Label3, Label2 the head of lblScore.
  below.label(ui.lblScore);
  below.label(ui.Label2);
  below.label(ui.Label3);
  below.label(ui.lblTime);
  below.image(ui.imgVie1);
  below.image(ui.imgVie2);
  below.image(ui.imgVie3);
  return !keepBase;
}

}  // namespace

Scene composeScene(const Controls& ui, int scale) {
  Scene scene;
  composeInto(ui, scale, scene);
  return scene;
}

void SceneComposer::compose(const Controls& ui, int scale, Scene& into) {
  if (!composeInto(ui, scale, into)) return;  // the base kept, with its number
  // The same base composed again into another scene (the loop keeps two)
  // gets the same number, so that comparing the two is comparing numbers.
  if (number_ == 0 || !sameBase(numbered_, into.base)) {
    ++number_;
    numbered_ = into.base;
  }
  into.baseVersion = number_;
}

namespace {

// Where an operation can put pixels.
PixelRect footprint(const DrawOp& op) { return intersect(op.rect, op.clip); }

PixelRect unite(PixelRect a, PixelRect b) {
  const int x0 = std::min(a.x, b.x);
  const int y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool overlap(const PixelRect& a, const PixelRect& b) { return !empty(intersect(a, b)); }

void addArea(std::vector<PixelRect>& areas, PixelRect r) {
  if (empty(r)) return;
  // Merge until the new area overlaps none of the others.
  for (size_t i = 0; i < areas.size();) {
    if (overlap(areas[i], r)) {
      r = unite(r, areas[i]);
      areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  areas.push_back(r);
}

}  // namespace

std::vector<PixelRect> changedAreas(const Scene& before, const Scene& after) {
  // Both lists rise by id: walk them side by side like a merge, from past
  // the base where both have the same.
  std::vector<PixelRect> areas;
  const auto skip = static_cast<std::ptrdiff_t>(sameBaseOps(before, after) ? before.baseEnd : 0);
  auto b = before.ops.begin() + skip;
  auto a = after.ops.begin() + skip;
  while (b != before.ops.end() || a != after.ops.end()) {
    if (a == after.ops.end() || (b != before.ops.end() && b->id < a->id)) {
      addArea(areas, footprint(*b++));  // gone
    } else if (b == before.ops.end() || a->id < b->id) {
      addArea(areas, footprint(*a++));  // new
    } else {
      if (!(*a == *b)) {
        addArea(areas, footprint(*b));
        addArea(areas, footprint(*a));
      }
      ++a;
      ++b;
    }
  }
  return areas;
}

}  // namespace gulpo
