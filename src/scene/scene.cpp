#include "scene/scene.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <type_traits>

#include "art/pictures.h"
#include "scene/composer.h"

namespace gulpo {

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

namespace composing {

std::array<TailControl, kTailControls> tailControls(const Controls& ui) {
  std::array<TailControl, kTailControls> tail{};
  size_t n = 0;
  // On the board: the player, the ghouls (each drawn over the player, in the
  // window's stacking order), then the two message labels over all.
  tail[n++].image = &ui.imgGulpo;
  for (int ghoul : kGhoulDrawOrder) tail[n++].image = &ui.ghoul(ghoul);
  tail[n++].label = &ui.lblStart;
  tail[n++].label = &ui.lblTimer;
  // Below the board: lblTime covers the foot of Label3, Label2 the head of lblScore.
  tail[n++].label = &ui.lblScore;
  tail[n++].label = &ui.Label2;
  tail[n++].label = &ui.Label3;
  tail[n++].label = &ui.lblTime;
  tail[n++].image = &ui.imgVie1;
  tail[n++].image = &ui.imgVie2;
  tail[n++].image = &ui.imgVie3;
  return tail;
}

bool composeInto(const Controls& ui, int scale, Scene& scene, ComposeLayout* layout) {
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
  const bool keepBase = scene.baseVersion != 0 && sameBase(scene.base, wanted, ui.walls(), ui.dots());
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
  const PixelRect boardClip = intersect(inner, client);
  const uint32_t boardFirst = window.controlsSoFar();
  Composer board(scene, scale, inner.x, inner.y, boardClip, boardFirst);

  // Back to front: the tiles (which never overlap), then what moves over them.
  if (keepBase) {
    board.skipControls(static_cast<uint32_t>(ui.walls().size() + ui.dots().size()));
  } else {
    for (const Image& wall : ui.walls()) board.image(wall);
    for (const Image& dot : ui.dots()) board.image(dot);
    scene.baseEnd = scene.ops.size();
    scene.base = wanted;
    scene.base.tiles.assign(ui.walls().begin(), ui.walls().end());
    scene.base.tiles.insert(scene.base.tiles.end(), ui.dots().begin(), ui.dots().end());
    scene.baseVersion = 0;
  }
  const std::array<TailControl, kTailControls> tail = tailControls(ui);
  std::array<uint32_t, kTailControls> numbers{};
  const auto compose = [&](Composer& into, size_t i) {
    numbers[i] = into.controlsSoFar();
    if (tail[i].image != nullptr) {
      into.image(*tail[i].image);
    } else {
      into.label(*tail[i].label);
    }
  };
  for (size_t i = 0; i < kBoardTail; ++i) compose(board, i);
  Composer below(scene, scale, 0, 0, client, board.controlsSoFar());
  for (size_t i = kBoardTail; i < kTailControls; ++i) compose(below, i);
  if (layout != nullptr) *layout = {client, inner, boardClip, boardFirst, numbers};
  return !keepBase;
}

}  // namespace composing

Scene composeScene(const Controls& ui, int scale) {
  Scene scene;
  composing::composeInto(ui, scale, scene);
  return scene;
}

void SceneComposer::compose(const Controls& ui, int scale, Scene& into) {
  if (!composing::composeInto(ui, scale, into)) return;  // the base kept, with its number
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

}  // namespace

namespace composing {

void mergeArea(std::vector<PixelRect>& areas, PixelRect r, size_t i) {
  while (i < areas.size()) {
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

void addChangedAreas(std::vector<PixelRect>& areas, std::span<const DrawOp> before, std::span<const DrawOp> after) {
  // Both lists rise by id: walk them side by side like a merge.
  auto b = before.begin();
  auto a = after.begin();
  while (b != before.end() || a != after.end()) {
    if (a == after.end() || (b != before.end() && b->id < a->id)) {
      addArea(areas, footprint(*b++));  // gone
    } else if (b == before.end() || a->id < b->id) {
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
}

}  // namespace composing

std::vector<PixelRect> changedAreas(const Scene& before, const Scene& after) {
  // From past the base where both have the same.
  std::vector<PixelRect> areas;
  const size_t skip = sameBaseOps(before, after) ? before.baseEnd : 0;
  composing::addChangedAreas(areas, std::span(before.ops).subspan(skip), std::span(after.ops).subspan(skip));
  return areas;
}

}  // namespace gulpo
