// Every ghoul the build has, however many: drawn once each in the stacking
// order, with a picture of its own, and moving once play starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "app/frm_gulpo.h"
#include "art/pictures.h"
#include "scene/scene.h"

namespace gulpo {
namespace {

std::vector<const DrawOp*> ghoulOps(const Scene& scene) {
  std::vector<const DrawOp*> ops;
  for (const DrawOp& op : scene.ops) {
    const int n = static_cast<int>(op.picture) - static_cast<int>(Picture::Ghoul1) + 1;
    if (op.kind == DrawOp::Kind::Picture && n >= 1 && n <= kGhoulCount) ops.push_back(&op);
  }
  return ops;
}

TEST(EveryGhoul, IsDrawnInTheStackingOrderWhereItStands) {
  FrmGulpo w(1);
  w.advance(2000);  // "GO!"
  // The player stands still, so no catch sends the ghouls home.
  w.disable(Ticker::tmrLeftRight);
  w.disable(Ticker::tmrUpDown);
  w.advance(2000 + 1300);  // long enough for the last ghoul out of the house to reach the door

  const Scene scene = composeScene(w.ui, 1);
  const std::vector<const DrawOp*> ops = ghoulOps(scene);
  ASSERT_EQ(ops.size(), static_cast<size_t>(kGhoulCount));
  for (size_t i = 0; i < ops.size(); ++i) {
    const int n = kGhoulDrawOrder[i];
    const Image& g = w.ui.ghoul(n);
    SCOPED_TRACE(kGhoulSprites[static_cast<size_t>(n - 1)].name);
    EXPECT_EQ(ops[i]->picture, ghoulPicture(n));
    const Cell start = kGhoulStart[static_cast<size_t>(n - 1)];
    EXPECT_TRUE(g.left != start.left || g.top != start.top) << "still on its start tile";
    // Twips to pixels, from the board's inner corner 2 pixels in.
    EXPECT_EQ(ops[i]->rect.x, 2 + g.left / kTwipsPerPixel);
    EXPECT_EQ(ops[i]->rect.y, 2 + g.top / kTwipsPerPixel);
  }
}

TEST(EveryGhoul, HasAStartTileAndAPictureOfItsOwn) {
  std::set<std::pair<int32_t, int32_t>> tiles;
  std::set<std::vector<uint8_t>> looks;
  for (int n = 1; n <= kGhoulCount; ++n) {
    const Cell start = kGhoulStart[static_cast<size_t>(n - 1)];
    EXPECT_TRUE(tiles.insert({start.left, start.top}).second) << "ghoul " << n << " shares its start tile";
    std::vector<uint8_t> look;
    for (const art::Rgba& p : art::picture(ghoulPicture(n)).pixels) look.insert(look.end(), {p.r, p.g, p.b, p.a});
    EXPECT_FALSE(look.empty()) << "ghoul " << n << " has no picture";
    EXPECT_TRUE(looks.insert(look).second) << "ghoul " << n << " looks like another";
  }
}

}  // namespace
}  // namespace gulpo
