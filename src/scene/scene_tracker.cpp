#include "scene/scene_tracker.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <type_traits>

namespace gulpo {

namespace {

// The first operation at or after `from` of control `number` or a later one.
size_t firstOf(const std::vector<DrawOp>& ops, size_t from, size_t to, uint32_t number) {
  const auto begin = ops.begin() + static_cast<std::ptrdiff_t>(from);
  const auto end = ops.begin() + static_cast<std::ptrdiff_t>(to);
  const auto it = std::lower_bound(begin, end, number << 4, [](const DrawOp& op, uint32_t id) { return op.id < id; });
  return static_cast<size_t>(it - ops.begin());
}

// Images are compared as bytes (scene.cpp checks that they may be).
bool sameImage(const Image& a, const Image& b) { return std::memcmp(&a, &b, sizeof(Image)) == 0; }

// Whether two images differ at most in their place: their place comes first.
static_assert(offsetof(Image, left) == 0 && offsetof(Image, top) == sizeof(int32_t) &&
              offsetof(Image, width) == 2 * sizeof(int32_t));
bool samePlaceAside(const Image& a, const Image& b) {
  constexpr size_t kPlace = offsetof(Image, width);
  return std::memcmp(reinterpret_cast<const char*>(&a) + kPlace, reinterpret_cast<const char*>(&b) + kPlace,
                     sizeof(Image) - kPlace) == 0;
}

// Labels are compared at every frame, so in as few steps as their fields
// allow: the place as one run of bytes, the colours and flags as another.
// Every byte of a label is in the caption, one of these runs, the font, or
// the padding at its end, so that no field goes uncompared.
static_assert(std::is_standard_layout_v<Label> && offsetof(Label, caption) == 0);
constexpr size_t kLabelPlace = offsetof(Label, left);
constexpr size_t kLabelPlaceSize = 4 * sizeof(int32_t);
static_assert(kLabelPlace == sizeof(std::string) && offsetof(Label, top) == kLabelPlace + 4 &&
              offsetof(Label, width) == kLabelPlace + 8 && offsetof(Label, height) == kLabelPlace + 12 &&
              offsetof(Label, font) == kLabelPlace + kLabelPlaceSize);
constexpr size_t kLabelLook = offsetof(Label, color);
constexpr size_t kLabelLookSize = 2 * sizeof(Rgb) + 4 * sizeof(bool);
static_assert(sizeof(Rgb) == 3 && kLabelLook == offsetof(Label, font) + sizeof(Font) &&
              offsetof(Label, background) == kLabelLook + 3 && offsetof(Label, opaque) == kLabelLook + 6 &&
              offsetof(Label, border) == kLabelLook + 7 && offsetof(Label, centred) == kLabelLook + 8 &&
              offsetof(Label, visible) == kLabelLook + 9 &&
              sizeof(Label) == (kLabelLook + kLabelLookSize + alignof(Label) - 1) / alignof(Label) * alignof(Label));
bool sameBytes(const Label& a, const Label& b, size_t at, size_t size) {
  return std::memcmp(reinterpret_cast<const char*>(&a) + at, reinterpret_cast<const char*>(&b) + at, size) == 0;
}
bool sameLabel(const Label& a, const Label& b) {
  return sameBytes(a, b, kLabelPlace, kLabelPlaceSize) && sameBytes(a, b, kLabelLook, kLabelLookSize) &&
         a.font == b.font && a.caption == b.caption;
}

// Whether r lies wholly inside area.
bool within(const PixelRect& r, const PixelRect& area) {
  return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h;
}

}  // namespace

const std::vector<PixelRect>& SceneTracker::update(const Controls& ui, int scale) {
  areas_.clear();
  if (!composed_ || !sameFrame(ui, scale)) {
    composeAll(ui, scale);
    return areas_;
  }
  followTiles(ui);
  const std::array<composing::TailControl, composing::kTailControls>& tail = tailOf(ui);
  for (size_t i = 0; i < tail.size(); ++i) {
    if (tail[i].image != nullptr) {
      if (sameImage(*tail[i].image, images_[i]) || moveInPlace(i, *tail[i].image)) continue;
    } else if (sameLabel(*tail[i].label, labels_[i])) {
      continue;
    }
    const bool onBoard = i < composing::kBoardTail;
    const PixelRect origin = onBoard ? layout_.inner : PixelRect{};
    scratch_.ops.clear();
    composing::Composer composer(scratch_, scale_, origin.x, origin.y, onBoard ? layout_.boardClip : layout_.client,
                                 layout_.tail[i] - 1);
    if (tail[i].image != nullptr) {
      composer.image(*tail[i].image);
      images_[i] = *tail[i].image;
    } else {
      composer.label(*tail[i].label);
      labels_[i] = *tail[i].label;
    }
    const std::ptrdiff_t grown = replace(starts_[i], starts_[i + 1]);
    for (size_t after = i + 1; after < starts_.size(); ++after) {
      starts_[after] = static_cast<size_t>(static_cast<std::ptrdiff_t>(starts_[after]) + grown);
    }
  }
  return areas_;
}

const std::array<composing::TailControl, composing::kTailControls>& SceneTracker::tailOf(const Controls& ui) {
  // The same controls are at the same places while they are the same object.
  if (tailFrom_ != &ui) {
    tail_ = composing::tailControls(ui);
    tailFrom_ = &ui;
  }
  return tail_;
}

bool SceneTracker::sameFrame(const Controls& ui, int scale) {
  const Board& box = ui.pctBox;
  if (scale == scale_ && box.left == box_.left && box.top == box_.top && box.width == box_.width &&
      box.height == box_.height && box.borderWidth == box_.borderWidth && box.background == box_.background) {
    return true;  // as last seen, so in the same pixels
  }
  const SceneBase& base = scene_.base;
  const PixelRect boxRect{toPixels(box.left, scale), toPixels(box.top, scale), toPixels(box.width, scale),
                          toPixels(box.height, scale)};
  const bool same = scale == scale_ && base.box == boxRect && base.borderPx == toPixels(box.borderWidth, scale) &&
                    base.background == box.background;
  if (same) box_ = box;
  return same;
}

void SceneTracker::composeAll(const Controls& ui, int scale) {
  std::swap(scene_, spare_);
  scene_.baseVersion = 0;  // composed anew, whatever it held
  composing::composeInto(ui, scale, scene_, &layout_);
  scene_.baseVersion = ++number_;
  if (composed_) {
    areas_ = changedAreas(spare_, scene_);
  } else {
    composing::addChangedAreas(areas_, {}, scene_.ops);
  }
  composed_ = true;
  scale_ = scale;
  box_ = ui.pctBox;
  tilesSeen_ = ui.tilesStamp();
  const std::array<composing::TailControl, composing::kTailControls>& tail = tailOf(ui);
  for (size_t i = 0; i < tail.size(); ++i) {
    if (tail[i].image != nullptr) images_[i] = *tail[i].image;
    if (tail[i].label != nullptr) labels_[i] = *tail[i].label;
    starts_[i] = firstOf(scene_.ops, scene_.baseEnd, scene_.ops.size(), layout_.tail[i]);
  }
  starts_.back() = scene_.ops.size();
}

void SceneTracker::followTiles(const Controls& ui) {
  if (ui.tilesStamp() == tilesSeen_) return;
  tilesSeen_ = ui.tilesStamp();
  std::vector<Image>& tiles = scene_.base.tiles;
  const std::span<const Image> walls(ui.walls());
  const std::span<const Image> dots(ui.dots());
  // Changed, or merely reached for: compared as bytes first.
  if (std::memcmp(tiles.data(), walls.data(), walls.size_bytes()) == 0 &&
      std::memcmp(tiles.data() + walls.size(), dots.data(), dots.size_bytes()) == 0) {
    return;
  }
  for (size_t t = 0; t < tiles.size(); ++t) {
    const Image& now = t < walls.size() ? walls[t] : dots[t - walls.size()];
    if (now == tiles[t]) continue;
    tiles[t] = now;
    scratch_.ops.clear();
    const auto before = static_cast<uint32_t>(layout_.boardFirst + t);
    composing::Composer composer(scratch_, scale_, layout_.inner.x, layout_.inner.y, layout_.boardClip, before);
    composer.image(now);
    const uint32_t number = before + 1;
    const size_t from = firstOf(scene_.ops, 0, scene_.baseEnd, number);
    const size_t to = firstOf(scene_.ops, from, scene_.baseEnd, number + 1);
    const std::ptrdiff_t grown = replace(from, to);
    scene_.baseEnd = static_cast<size_t>(static_cast<std::ptrdiff_t>(scene_.baseEnd) + grown);
    for (size_t& start : starts_) start = static_cast<size_t>(static_cast<std::ptrdiff_t>(start) + grown);
  }
  scene_.baseVersion = ++number_;
}

bool SceneTracker::moveInPlace(size_t i, const Image& now) {
  Image& was = images_[i];
  // One operation, the picture alone: no border, shown, with a picture.
  if (!samePlaceAside(now, was) || was.border || starts_[i + 1] - starts_[i] != 1) return false;
  was.left = now.left;
  was.top = now.top;
  DrawOp& op = scene_.ops[starts_[i]];
  const PixelRect origin = i < composing::kBoardTail ? layout_.inner : PixelRect{};
  const int x = origin.x + toPixels(now.left, scale_);
  const int y = origin.y + toPixels(now.top, scale_);
  if (x == op.rect.x && y == op.rect.y) return true;  // less than a pixel
  const PixelRect before = op.rect;
  op.rect.x = x;
  op.rect.y = y;
  // Mostly it stays whole inside its container and overlaps where it was:
  // its footprints are then its places, and their union is the one area.
  if (!empty(before) && within(before, op.clip) && within(op.rect, op.clip) && composing::overlap(before, op.rect)) {
    composing::addArea(areas_, composing::unite(before, op.rect));
  } else {
    composing::addMoved(areas_, intersect(before, op.clip), intersect(op.rect, op.clip));
  }
  return true;
}

std::ptrdiff_t SceneTracker::replace(size_t from, size_t to) {
  std::vector<DrawOp>& ops = scene_.ops;
  const std::span<const DrawOp> now(scratch_.ops);
  composing::addChangedAreas(areas_, std::span<const DrawOp>(ops).subspan(from, to - from), now);
  const size_t common = std::min(to - from, now.size());
  std::move(scratch_.ops.begin(), scratch_.ops.begin() + static_cast<std::ptrdiff_t>(common),
            ops.begin() + static_cast<std::ptrdiff_t>(from));
  const auto at = ops.begin() + static_cast<std::ptrdiff_t>(from + common);
  if (to - from > now.size()) {
    ops.erase(at, ops.begin() + static_cast<std::ptrdiff_t>(to));
  } else {
    ops.insert(at, std::make_move_iterator(scratch_.ops.begin() + static_cast<std::ptrdiff_t>(common)),
               std::make_move_iterator(scratch_.ops.end()));
  }
  return static_cast<std::ptrdiff_t>(now.size()) - static_cast<std::ptrdiff_t>(to - from);
}

}  // namespace gulpo
