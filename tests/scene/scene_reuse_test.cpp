// A scene composed over an older one keeps the base it still shares, and the
// grid of the base finds what lies under an area: neither may change what is
// drawn or where.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "app/frm_gulpo.h"
#include "scene/base_grid.h"
#include "scene/scene.h"

namespace gulpo {
namespace {

// Seeded random games, base tick after base tick: two scenes composed in
// turn over their own older selves (as the loop keeps the frame shown and
// the next), against scenes composed afresh every time. The two share a
// base number exactly when they share the base.
TEST(SceneReuse, ComposingOverAnOlderSceneGivesTheSameSceneAndTheSameChanges) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    FrmGulpo game(seed);
    SceneComposer composer;
    Scene kept[2];
    Scene freshBefore = composeScene(game.controls(), 1);
    composer.compose(game.controls(), 1, kept[0]);
    int dotsEaten = 0;
    for (int step = 1; step < 3000 && !game.ended(); ++step) {
      game.advance(game.schedule().now() + std::uniform_int_distribution<int64_t>(10, 120)(random));
      if (random() % 5 == 0) game.key({static_cast<uint16_t>(kVkLeft + random() % 4)});
      Scene& before = kept[(step - 1) % 2];
      Scene& after = kept[step % 2];
      const uint64_t baseBefore = after.baseVersion;
      composer.compose(game.controls(), 1, after);
      const Scene fresh = composeScene(game.controls(), 1);
      ASSERT_EQ(after.ops, fresh.ops) << "step " << step;
      ASSERT_EQ(changedAreas(before, after), changedAreas(freshBefore, fresh)) << "step " << step;
      ASSERT_EQ(sameBaseOps(before, after), sameBase(before.base, after.base)) << "step " << step;
      if (step > 1 && after.baseVersion != baseBefore) ++dotsEaten;
      freshBefore = fresh;
    }
    EXPECT_GT(dotsEaten, 0);  // the base was composed again on the way
  }
}

// A composer's numbers are its own: another composer starts again from the
// first, whatever any other has composed.
TEST(SceneReuse, EachComposerNumbersItsOwnBases) {
  FrmGulpo game(2);
  SceneComposer first;
  Scene scene;
  first.compose(game.controls(), 1, scene);
  EXPECT_EQ(scene.baseVersion, 1U);
  first.compose(game.controls(), 2, scene);
  EXPECT_EQ(scene.baseVersion, 2U);  // another scale: another base
  SceneComposer second;
  Scene other;
  second.compose(game.controls(), 2, other);
  EXPECT_EQ(other.baseVersion, 1U);
  EXPECT_EQ(composeScene(game.controls(), 2).baseVersion, 0U);  // on its own: no number
}

// One grid follows base after base: another scale, then dots eaten (only
// operations gone, which keeps the filing), dots back and a wall moved
// (filed anew). Every area's operations are checked against all of the
// base's, and against a grid filed from that base alone.
TEST(BaseGrid, FindsEveryBaseOperationUnderAnAreaBackToFront) {
  FrmGulpo game(3);
  game.advance(40'000);
  const auto changed = [](Controls ui, const std::function<void(Controls&)>& change) {
    change(ui);
    return ui;
  };
  // Every step-th dot eaten, from the first, and the last one left.
  const auto eatEvery = [](size_t step) {
    return [step](Controls& ui) {
      Controls::Dots& dots = ui.editDots();
      std::find_if(dots.rbegin(), dots.rend(), [](const Image& dot) { return dot.visible; })->visible = false;
      for (size_t dot = 0; dot < dots.size(); dot += step) dots[dot].visible = false;
    };
  };
  const Controls someEaten = changed(game.controls(), eatEvery(6));
  const Controls moreEaten = changed(someEaten, eatEvery(4));
  const Controls allBack = changed(moreEaten, [](Controls& ui) {
    for (Image& dot : ui.editDots()) dot.visible = true;
  });
  const Controls wallMoved = changed(allBack, [](Controls& ui) { ui.editWalls()[5].left += 90 * kTwipsPerPixel; });
  const struct {
    const char* name;
    const Controls& ui;
    int scale;
  } bases[] = {{"scale 1", game.controls(), 1},   {"scale 2", game.controls(), 2}, {"dots eaten", someEaten, 1},
               {"more dots eaten", moreEaten, 1}, {"every dot back", allBack, 1},  {"a wall moved", wallMoved, 1}};
  BaseGrid grid;
  for (const auto& base : bases) {
    SCOPED_TRACE(base.name);
    const int scale = base.scale;
    const Scene scene = composeScene(base.ui, scale);
    grid.follow(scene);
    BaseGrid fresh;  // filed from this base alone
    fresh.follow(scene);
    std::mt19937 random(static_cast<uint32_t>(scale));
    std::vector<uint32_t> found;
    std::vector<uint32_t> foundAfresh;
    for (int i = 0; i < 2000; ++i) {
      // Areas inside the window, along its edges and off it.
      const PixelRect area{std::uniform_int_distribution<int>(-40, 420 * scale)(random),
                           std::uniform_int_distribution<int>(-40, 560 * scale)(random),
                           std::uniform_int_distribution<int>(0, 60 * scale)(random),
                           std::uniform_int_distribution<int>(0, 60 * scale)(random)};
      grid.find(area, found);
      ASSERT_TRUE(std::is_sorted(found.begin(), found.end()));
      ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
      for (size_t op = 0; op < scene.baseEnd; ++op) {
        const DrawOp& d = scene.ops[op];
        if (empty(intersect(intersect(d.rect, d.clip), area))) continue;
        ASSERT_TRUE(std::binary_search(found.begin(), found.end(), static_cast<uint32_t>(op)))
            << "op " << op << " under " << area.x << "," << area.y << " " << area.w << "x" << area.h;
      }
      for (uint32_t op : found) ASSERT_LT(op, scene.baseEnd);
      // A grid kept from an older base finds no more than one filed anew.
      fresh.find(area, foundAfresh);
      ASSERT_EQ(found, foundAfresh);
    }
  }
}

}  // namespace
}  // namespace gulpo
