// The scene of one window kept from frame to frame and brought up to the
// controls by composing again only the controls that changed since: an actor
// moved, a dot eaten, a caption or colour changed, a picture swapped, a
// control shown or hidden. It gives where the window changed as
// changedAreas would between the last scene and this one, without building
// the whole scene and comparing it at every frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "scene/composer.h"
#include "scene/scene.h"

namespace gulpo {

class SceneTracker {
 public:
  // Brings scene() up to `ui` at `scale` and returns where it changed on
  // screen since the last update; the first update composes everything,
  // against an empty scene.
  const std::vector<PixelRect>& update(const Controls& ui, int scale);
  // The whole window as the last update left it: the same operations as
  // composeScene gives, with a numbered base.
  const Scene& scene() const { return scene_; }

 private:
  // Composes everything again: the first time, or another scale or board.
  void composeAll(const Controls& ui, int scale);
  // Whether the base still has this scale and this board.
  bool sameFrame(const Controls& ui, int scale);
  // The controls over the base in `ui`, found again only for another object.
  const std::array<composing::TailControl, composing::kTailControls>& tailOf(const Controls& ui);
  // The tiles that differ from the base's, composed again in place; none
  // are looked at while the tiles keep the stamp last seen.
  void followTiles(const Controls& ui);
  // Control i, an image whose place alone changed since it was last
  // composed, moved in place: its one operation takes the new place, with no
  // composition and no comparison of operations. Returns false, changing
  // nothing, for any other change or an image of more or fewer operations.
  bool moveInPlace(size_t i, const Image& now);
  // One control's operations, ops [from, to), replaced by those in
  // scratch_; where they differ on screen goes into areas_. Returns how many
  // operations more (or fewer) the scene has now.
  std::ptrdiff_t replace(size_t from, size_t to);

  Scene scene_;
  Scene spare_;    // the scene before a whole composition, to compare with
  Scene scratch_;  // one control's operations, composed anew
  bool composed_ = false;
  int scale_ = 0;
  uint64_t number_ = 0;     // the base's number, raised at every change of it
  uint64_t tilesSeen_ = 0;  // the tiles' stamp the base was last brought up to
  Board box_;               // the board as last seen in the base's pixels
  const Controls* tailFrom_ = nullptr;
  std::array<composing::TailControl, composing::kTailControls> tail_{};
  composing::ComposeLayout layout_;
  // What each control over the base was when last composed, and where its
  // operations start in scene_.ops (the last entry: where they all end).
  std::array<Image, composing::kTailControls> images_{};
  std::array<Label, composing::kTailControls> labels_{};
  std::array<size_t, composing::kTailControls + 1> starts_{};
  std::vector<PixelRect> areas_;
};

}  // namespace gulpo
