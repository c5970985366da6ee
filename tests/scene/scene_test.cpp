#include "scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "app/frm_gulpo.h"
#include "art/pictures.h"
#include "scene/composer.h"

namespace gulpo {

std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
  return out << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

namespace {

// The controls as the window first shows them: pictures copied by the load handler.
Controls atWindowOpen() { return FrmGulpo(1).ui; }

// The board's inner area, where its controls are placed from and clipped to:
// inside a border of 2 pixels, the right one partly outside the window.
constexpr PixelRect kBoardInside{2, 2, 381, 460};

std::vector<const DrawOp*> opsOf(const Scene& scene, DrawOp::Kind kind) {
  std::vector<const DrawOp*> ops;
  for (const DrawOp& op : scene.ops) {
    if (op.kind == kind) ops.push_back(&op);
  }
  return ops;
}

std::vector<Picture> picturesInOrder(const Scene& scene) {
  std::vector<Picture> pictures;
  for (const DrawOp* op : opsOf(scene, DrawOp::Kind::Picture)) pictures.push_back(op->picture);
  return pictures;
}

int countOf(const Scene& scene, Picture picture) {
  const std::vector<Picture> pictures = picturesInOrder(scene);
  return static_cast<int>(std::count(pictures.begin(), pictures.end(), picture));
}

std::vector<std::string> textsInOrder(const Scene& scene) {
  std::vector<std::string> texts;
  for (const DrawOp* op : opsOf(scene, DrawOp::Kind::Text)) texts.push_back(op->text);
  return texts;
}

TEST(ComposeScene, TheWindowAsItOpens) {
  const Scene scene = composeScene(atWindowOpen(), 1);
  ASSERT_FALSE(scene.ops.empty());
  EXPECT_EQ(scene.ops.front().rect, (PixelRect{0, 0, 384, 525}));  // the window's background first
  EXPECT_EQ(scene.ops.front().colour, kBlack);
  for (size_t i = 1; i < scene.ops.size(); ++i) ASSERT_LT(scene.ops[i - 1].id, scene.ops[i].id) << i;

  std::map<Picture, int> count;
  for (Picture p : picturesInOrder(scene)) ++count[p];
  // Every wall tile with the portals, every dot, the player, the ghouls and
  // the life icons; never a sprite holder.
  std::map<Picture, int> expected{
      {Picture::Wall, 239}, {Picture::Dot, 184}, {Picture::RightOff, 1}, {Picture::RightOn, 3}};
  for (Picture ghoul : kGhoulPictures) expected[ghoul] = 1;
  EXPECT_EQ(count, expected);
  // "Time Elapsed" is hidden; below the board lblScore, Label2, Label3, lblTime.
  EXPECT_EQ(textsInOrder(scene), (std::vector<std::string>{"Ready?", "0", "Score", "Time", "0"}));

  for (const DrawOp* op : opsOf(scene, DrawOp::Kind::Picture)) {
    if (op->picture != Picture::RightOff) continue;
    EXPECT_EQ(op->rect, (PixelRect{182, 342, 20, 20}));  // 2700, 5100 twips from the board's inner corner
    EXPECT_EQ(op->clip, kBoardInside);
  }
}

// What one change to the controls does to what is composed.
TEST(ComposeScene, EachKindOfControlIsComposedAsItsFlagsSay) {
  struct Case {
    const char* name;
    std::function<void(Controls&)> change;
    std::function<void(const Scene&)> expect;
  };
  const Case cases[] = {
      {"a hidden image draws nothing", [](Controls& ui) { ui.imgDot(7).visible = false; },
       [](const Scene& s) { EXPECT_EQ(countOf(s, Picture::Dot), 183); }},
      {"an image without a picture draws nothing, not even its border",
       [](Controls& ui) { ui.imgVie2.picture = Picture::None; },
       [](const Scene& s) {
         EXPECT_EQ(countOf(s, Picture::RightOn), 2);
         for (size_t i = 1; i < s.ops.size(); ++i) {  // all but the window's background
           EXPECT_TRUE(empty(intersect(s.ops[i].rect, {172, 478, 41, 42}))) << s.ops[i].id;
         }
       }},
      {"the ghouls are drawn over the player in the window's order 1, 2, 4, 3 (a fifth on top)", [](Controls&) {},
       [](const Scene& s) {
         std::vector<Picture> actors;
         for (Picture p : picturesInOrder(s)) {
           if (p != Picture::Wall && p != Picture::Dot && p != Picture::RightOn) actors.push_back(p);
         }
         std::vector<Picture> expected{Picture::RightOff};
         for (int n : {1, 2, 4, 3, 5}) {
           if (n <= kGhoulCount) expected.push_back(ghoulPicture(n));
         }
         EXPECT_EQ(actors, expected);
       }},
      {"a label shown draws over every actor",
       [](Controls& ui) {
         ui.lblTimer.visible = true;
         ui.lblTimer.caption = "LOST!";
       },
       [](const Scene& s) {
         const auto texts = opsOf(s, DrawOp::Kind::Text);
         const auto pictures = opsOf(s, DrawOp::Kind::Picture);
         ASSERT_GE(texts.size(), 2u);
         EXPECT_EQ(texts[1]->text, "LOST!");
         EXPECT_GT(texts[1]->id, pictures[pictures.size() - 4]->id);  // the last picture on the board is a ghoul
       }},
      {"an empty caption keeps the label's fill and border, with no text",
       [](Controls& ui) { ui.lblStart.caption.clear(); },
       [](const Scene& s) {
         EXPECT_EQ(textsInOrder(s), (std::vector<std::string>{"0", "Score", "Time", "0"}));
         const auto fills = opsOf(s, DrawOp::Kind::Fill);
         EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](const DrawOp* op) {
           return op->rect == PixelRect{122, 82, 141, 50};
         }));
       }},
      {"a transparent label has no fill of its own", [](Controls& ui) { ui.lblStart.opaque = false; },
       [](const Scene& s) {
         for (const DrawOp* op : opsOf(s, DrawOp::Kind::Fill)) EXPECT_NE(op->rect, (PixelRect{122, 82, 141, 50}));
       }},
      {"a sprite off the board is clipped to the board's inside", [](Controls& ui) { ui.ghoul(2).left = 5700; },
       [](const Scene& s) {
         for (const DrawOp* op : opsOf(s, DrawOp::Kind::Picture)) {
           if (op->picture != ghoulPicture(2)) continue;
           EXPECT_EQ(op->rect, (PixelRect{382, 202, 20, 20}));
           EXPECT_EQ(intersect(op->rect, op->clip), (PixelRect{382, 202, 1, 20}));
         }
       }},
      {"an image not stretched is cut to its picture's own size",
       [](Controls& ui) {
         ui.imgGulpo.stretch = false;
         ui.imgGulpo.width = ui.imgGulpo.height = 3000;
       },
       [](const Scene& s) {
         const art::Bitmap& own = art::picture(Picture::RightOff);
         for (const DrawOp* op : opsOf(s, DrawOp::Kind::Picture)) {
           if (op->picture == Picture::RightOff) {
             EXPECT_EQ(op->rect, (PixelRect{182, 342, own.width, own.height}));
           }
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Controls ui = atWindowOpen();
    c.change(ui);
    c.expect(composeScene(ui, 1));
  }
}

// Every position and size of the layout is a whole number of pixels, so at
// twice the density everything lands at exactly twice the place and size.
TEST(ComposeScene, TwiceTheScaleIsTwiceEveryRectangleAndFont) {
  const Controls ui = atWindowOpen();
  Scene once = composeScene(ui, 1);
  const Scene twice = composeScene(ui, 2);
  for (DrawOp& op : once.ops) {
    op.rect = {op.rect.x * 2, op.rect.y * 2, op.rect.w * 2, op.rect.h * 2};
    op.clip = {op.clip.x * 2, op.clip.y * 2, op.clip.w * 2, op.clip.h * 2};
    op.pixelHeight *= 2;
  }
  EXPECT_EQ(once, twice);
}

std::vector<PixelRect> sorted(std::vector<PixelRect> areas) {
  std::sort(areas.begin(), areas.end(), [](const PixelRect& a, const PixelRect& b) {
    return std::tie(a.x, a.y, a.w, a.h) < std::tie(b.x, b.y, b.w, b.h);
  });
  return areas;
}

// What must be drawn again after one change to the controls.
TEST(ChangedAreas, ExactlyWhereSomethingVisibleChanged) {
  struct Case {
    const char* name;
    std::function<void(Controls&)> change;
    std::vector<PixelRect> redrawn;
  };
  const Case cases[] = {
      {"nothing changed", [](Controls&) {}, {}},
      {"a step within a pixel shows nothing new", [](Controls& ui) { ui.imgGulpo.left += 10; }, {}},
      {"a step to the next pixel: where the player was and is, as one area",
       [](Controls& ui) { ui.imgGulpo.left += 15; },
       {{182, 342, 21, 20}}},
      {"a dot eaten", [](Controls& ui) { ui.imgDot(0).visible = false; }, {{22, 22, 20, 20}}},
      {"a new score: the readout's inside, not its border",
       [](Controls& ui) { ui.lblScore.caption = "10"; },
       {{8, 487, 79, 32}}},
      {"a colour changed", [](Controls& ui) { ui.lblTime.color = kOrange; }, {{296, 487, 79, 33}}},
      {"a label hidden: all of it", [](Controls& ui) { ui.lblStart.visible = false; }, {{122, 82, 141, 50}}},
      {"two changes far apart stay two areas",
       [](Controls& ui) {
         ui.imgDot(0).visible = false;
         ui.lblScore.caption = "10";
       },
       {{8, 487, 79, 32}, {22, 22, 20, 20}}},
      {"a ghoul moved onto the player: where it was, and where it is now",
       [](Controls& ui) {
         ui.ghoul(1).left = 2700;
         ui.ghoul(1).top = 5100;
       },
       {{162, 202, 20, 20}, {182, 342, 20, 20}}},
      {"overlapping changes merge into one area",
       [](Controls& ui) {
         ui.imgGulpo.left += 15;
         ui.ghoul(1).left = 2730;
         ui.ghoul(1).top = 5100;
       },
       {{162, 202, 20, 20}, {182, 342, 22, 20}}},
      {"a sprite holder is never drawn, whatever it shows",
       [](Controls& ui) {
         ui.imgUpOn.visible = true;
         ui.imgUpOn.picture = Picture::Ghoul1;
       },
       {}},
  };
  const Controls before = atWindowOpen();
  const Scene shown = composeScene(before, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Controls after = before;
    c.change(after);
    EXPECT_EQ(sorted(changedAreas(shown, composeScene(after, 1))), sorted(c.redrawn));
  }
}

// A moved thing's two areas added at once, as their union where they
// overlap, merge with the areas already there exactly as adding one after
// the other does: the same areas in the same order. Random rectangles,
// empty ones among them, over lists of areas that crowd each other.
TEST(ChangedAreas, AMoveAddsWhatItsTwoAreasAddedInTurnWould) {
  std::mt19937 random(7);
  const auto rect = [&] {
    std::uniform_int_distribution<int> place(0, 120);
    std::uniform_int_distribution<int> size(-2, 40);
    return PixelRect{place(random), place(random), size(random), size(random)};
  };
  int united = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<PixelRect> areas;
    const int already = std::uniform_int_distribution<int>(0, 8)(random);
    for (int i = 0; i < already; ++i) composing::addArea(areas, rect());
    const PixelRect before = rect();
    PixelRect after = before;  // mostly a step away, as actors move
    if (random() % 4 == 0) {
      after = rect();
    } else {
      after.x += std::uniform_int_distribution<int>(-3, 3)(random);
      after.y += std::uniform_int_distribution<int>(-3, 3)(random);
    }
    std::vector<PixelRect> inTurn = areas;
    composing::addArea(inTurn, before);
    composing::addArea(inTurn, after);
    composing::addMoved(areas, before, after);
    ASSERT_EQ(areas, inTurn) << "round " << round << ": " << before << " to " << after;
    united += !empty(before) && !empty(after) && !empty(intersect(before, after));
  }
  EXPECT_GT(united, 1000);  // the union's path was taken often
}

}  // namespace
}  // namespace gulpo
