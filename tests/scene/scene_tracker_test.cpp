// The tracker composes again only the controls that changed: its scene and
// its areas must be what composing the whole window and comparing it gives.
#include "scene/scene_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/frm_gulpo.h"

namespace gulpo {

std::ostream& operator<<(std::ostream& out, const PixelRect& r);

namespace {

// Seeded random games, updated at uneven steps (several changes between two
// updates, or none): the scene always equals one composed afresh, and the
// areas those of comparing the two fresh scenes, in the same order.
TEST(SceneTracker, FollowsRandomGamesAsWholeScenesCompared) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    FrmGulpo game(seed);
    SceneTracker tracker;
    tracker.update(game.controls(), 1);
    Scene before = composeScene(game.controls(), 1);
    ASSERT_EQ(tracker.scene().ops, before.ops);
    int basesChanged = 0;
    for (int step = 1; step < 3000 && !game.ended(); ++step) {
      game.advance(game.schedule().now() + std::uniform_int_distribution<int64_t>(0, 120)(random));
      if (random() % 5 == 0) game.key({static_cast<uint16_t>(kVkLeft + random() % 4)});
      const uint64_t version = tracker.scene().baseVersion;
      const std::vector<PixelRect> areas = tracker.update(game.controls(), 1);
      Scene fresh = composeScene(game.controls(), 1);
      ASSERT_EQ(tracker.scene().ops, fresh.ops) << "step " << step;
      ASSERT_EQ(areas, changedAreas(before, fresh)) << "step " << step;
      ASSERT_EQ(tracker.scene().baseVersion != version, !sameBase(before.base, fresh.base)) << "step " << step;
      basesChanged += tracker.scene().baseVersion != version;
      before = std::move(fresh);
    }
    EXPECT_GT(basesChanged, 0);  // dots were eaten on the way
  }
}

// An image that only moved keeps its one operation and moves it; every other
// image goes through composition again. Steps in turn on one tracker, each
// checked against two fresh scenes compared: moves of images drawn as more
// operations than one, or none, or at their own size, on and off the board.
TEST(SceneTracker, MovesImagesOfEveryKindAsWholeScenesCompared) {
  struct Step {
    const char* name;
    std::function<void(Controls&)> change;
  };
  const auto move = [](Image& img) {
    img.left += 2 * kTwipsPerPixel;
    img.top -= kTwipsPerPixel;
  };
  const std::vector<Step> steps = {
      {"the player moved", [&](Controls& ui) { move(ui.imgGulpo); }},
      {"the player jumped clear of where it was", [](Controls& ui) { ui.imgGulpo.left += 3 * ui.imgGulpo.width; }},
      {"a life icon moved", [&](Controls& ui) { move(ui.imgVie2); }},
      {"its border taken away", [](Controls& ui) { ui.imgVie2.border = false; }},
      {"the borderless icon moved", [&](Controls& ui) { move(ui.imgVie2); }},
      {"moved by less than a pixel", [](Controls& ui) { ui.ghoul(1).left += 1; }},
      {"a ghoul given a border", [](Controls& ui) { ui.ghoul(2).border = true; }},
      {"the bordered ghoul moved", [&](Controls& ui) { move(ui.ghoul(2)); }},
      {"the player hidden", [](Controls& ui) { ui.imgGulpo.visible = false; }},
      {"the hidden player moved", [&](Controls& ui) { move(ui.imgGulpo); }},
      {"the player shown", [](Controls& ui) { ui.imgGulpo.visible = true; }},
      {"a life icon at its own size", [](Controls& ui) { ui.imgVie1.stretch = false; }},
      {"it moved", [&](Controls& ui) { move(ui.imgVie1); }},
      {"moved and its picture swapped",
       [&](Controls& ui) {
         move(ui.ghoul(4));
         ui.ghoul(4).picture = ui.ghoul(1).picture;
       }},
      {"moved off the board's edge", [](Controls& ui) { ui.ghoul(1).left = -ui.ghoul(1).width / 2; }},
  };
  FrmGulpo game(1);
  game.advance(5000);  // playing: the actors out
  Controls ui = game.controls();
  SceneTracker tracker;
  tracker.update(ui, 1);
  Scene before = composeScene(ui, 1);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(ui);
    const std::vector<PixelRect> areas = tracker.update(ui, 1);
    Scene fresh = composeScene(ui, 1);
    ASSERT_EQ(tracker.scene().ops, fresh.ops);
    ASSERT_EQ(areas, changedAreas(before, fresh));
    before = std::move(fresh);
  }
}

// The pixels of a control placed on the board, at scale 1.
PixelRect onBoard(const Controls& ui, int32_t left, int32_t top, int32_t width, int32_t height) {
  const int border = toPixels(ui.pctBox.borderWidth, 1);
  return {toPixels(ui.pctBox.left, 1) + border + toPixels(left, 1),
          toPixels(ui.pctBox.top, 1) + border + toPixels(top, 1), toPixels(width, 1), toPixels(height, 1)};
}

// A label's caption area, inside its one-pixel border.
PixelRect captionArea(const Label& l) {
  return {toPixels(l.left, 1) + 1, toPixels(l.top, 1) + 1, toPixels(l.width, 1) - 2, toPixels(l.height, 1) - 2};
}

TEST(SceneTracker, ChangesOfOneControlGiveExactlyTheirAreas) {
  struct Case {
    std::string name;
    std::function<void(Controls&)> change;
    std::function<std::vector<PixelRect>(const Controls&)> expected;  // of the controls before the change
  };
  const auto none = [](const Controls&) { return std::vector<PixelRect>{}; };
  const std::vector<Case> cases = {
      {"a caption of the same length", [](Controls& ui) { ui.lblScore.caption = "7"; },
       [](const Controls& ui) { return std::vector{captionArea(ui.lblScore)}; }},
      {"a caption's colour", [](Controls& ui) { ui.lblTime.color = kRed; },
       [](const Controls& ui) { return std::vector{captionArea(ui.lblTime)}; }},
      {"a picture swapped in place", [](Controls& ui) { ui.imgGulpo.picture = Picture::LeftOff; },
       [](const Controls& ui) {
         const Image& p = ui.imgGulpo;
         return std::vector{onBoard(ui, p.left, p.top, p.width, p.height)};
       }},
      {"an actor moved by a pixel", [](Controls& ui) { ui.ghoul(1).left += kTwipsPerPixel; },
       [](const Controls& ui) {
         const Image& g = ui.ghoul(1);
         return std::vector{onBoard(ui, g.left, g.top, g.width + kTwipsPerPixel, g.height)};
       }},
      {"a dot eaten", [](Controls& ui) { ui.imgDot(5).visible = false; },
       [](const Controls& ui) {
         const Image& d = ui.imgDot(5);
         return std::vector{onBoard(ui, d.left, d.top, d.width, d.height)};
       }},
      {"hidden then shown before the update", [](Controls& ui) { ui.ghoul(2).visible = !ui.ghoul(2).visible; }, none},
      {"a hidden label moved and recoloured",
       [](Controls& ui) {
         ui.lblTimer.top += 300;
         ui.lblTimer.color = kGreen;
       },
       none},
      {"a life icon hidden", [](Controls& ui) { ui.imgVie3.visible = false; },
       [](const Controls& ui) {
         const Image& v = ui.imgVie3;
         return std::vector{
             PixelRect{toPixels(v.left, 1), toPixels(v.top, 1), toPixels(v.width, 1), toPixels(v.height, 1)}};
       }},
  };
  FrmGulpo game(1);
  game.advance(5000);  // playing: the banner gone, the actors out
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Controls ui = game.controls();
    SceneTracker tracker;
    tracker.update(ui, 1);
    const uint64_t version = tracker.scene().baseVersion;
    const Controls before = ui;
    c.change(ui);
    if (c.name.starts_with("hidden then shown")) c.change(ui);
    EXPECT_EQ(tracker.update(ui, 1), c.expected(before));
    EXPECT_EQ(tracker.scene().ops, composeScene(ui, 1).ops);
    EXPECT_EQ(tracker.scene().baseVersion != version, c.name == "a dot eaten");
  }
}

// A label is compared field by field in runs of bytes: each field of an
// opaque, bordered label changed alone is seen, with the areas of comparing
// the two whole scenes.
TEST(SceneTracker, SeesEveryFieldOfALabelChangedAlone) {
  const std::vector<std::pair<std::string, std::function<void(Label&)>>> changes = {
      {"left", [](Label& l) { l.left += kTwipsPerPixel; }},
      {"top", [](Label& l) { l.top -= kTwipsPerPixel; }},
      {"width", [](Label& l) { l.width += kTwipsPerPixel; }},
      {"height", [](Label& l) { l.height -= kTwipsPerPixel; }},
      {"caption", [](Label& l) { l.caption += "0"; }},
      {"face", [](Label& l) { l.font.face = l.font.face == FontFace::Sans ? FontFace::Serif : FontFace::Sans; }},
      {"pixel height", [](Label& l) { l.font.pixelHeight += 1; }},
      {"bold", [](Label& l) { l.font.bold = !l.font.bold; }},
      {"colour", [](Label& l) { l.color.b ^= 1; }},
      {"background", [](Label& l) { l.background.r ^= 1; }},
      {"opaque", [](Label& l) { l.opaque = !l.opaque; }},
      {"border", [](Label& l) { l.border = !l.border; }},
      {"centred", [](Label& l) { l.centred = !l.centred; }},
      {"visible", [](Label& l) { l.visible = !l.visible; }},
  };
  FrmGulpo game(1);
  game.advance(5000);
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    Controls ui = game.controls();
    ASSERT_TRUE(ui.lblTime.opaque && ui.lblTime.border && ui.lblTime.visible && !ui.lblTime.caption.empty());
    SceneTracker tracker;
    tracker.update(ui, 1);
    const Scene before = composeScene(ui, 1);
    change(ui.lblTime);
    const std::vector<PixelRect> areas = tracker.update(ui, 1);
    EXPECT_FALSE(areas.empty());
    EXPECT_EQ(areas, changedAreas(before, composeScene(ui, 1)));
    EXPECT_EQ(tracker.scene().ops, composeScene(ui, 1).ops);
  }
}

// The tracker looks at the tiles only when their stamp changed: tiles put
// back by copying in controls saved before a dot was eaten must still show
// the dot again, although nothing was changed through the copy.
TEST(SceneTracker, FollowsTilesCopiedInFromSavedControls) {
  FrmGulpo game(1);
  game.advance(5000);
  Controls ui = game.controls();
  const Controls saved = ui;
  ui.imgDot(5).visible = false;
  SceneTracker tracker;
  tracker.update(ui, 1);
  ui = saved;
  const Image& d = saved.imgDot(5);
  EXPECT_EQ(tracker.update(ui, 1), std::vector{onBoard(ui, d.left, d.top, d.width, d.height)});
  EXPECT_EQ(tracker.scene().ops, composeScene(ui, 1).ops);
  EXPECT_TRUE(tracker.update(ui, 1).empty());
}

// Another scale composes everything again; so does the first update.
TEST(SceneTracker, AnotherScaleIsTheWholeSceneAgain) {
  FrmGulpo game(2);
  SceneTracker tracker;
  EXPECT_EQ(tracker.update(game.controls(), 1), (std::vector<PixelRect>{{0, 0, 384, 525}}));
  EXPECT_TRUE(tracker.update(game.controls(), 1).empty());
  const uint64_t version = tracker.scene().baseVersion;
  EXPECT_EQ(tracker.update(game.controls(), 2), (std::vector<PixelRect>{{0, 0, 768, 1050}}));
  EXPECT_EQ(tracker.scene().ops, composeScene(game.controls(), 2).ops);
  EXPECT_NE(tracker.scene().baseVersion, version);
}

}  // namespace
}  // namespace gulpo
