#include <gtest/gtest.h>

#include "ghouls/ghoul_tick.h"
#include "timeline.h"

namespace gulpo::test {
namespace {

std::pair<int32_t, int32_t> at(const Image& sprite) { return {sprite.left, sprite.top}; }

TEST(Ghouls, LeaveTheHouseThroughTheDoorAndRestAboveIt) {
  Timeline tl;
  tl.runTo(kGoTime);
  tl.w.disable(Ticker::tmrLeftRight);  // keep the player out of the way
  tl.ticks(30);
  EXPECT_EQ(at(tl.w.ui.ghoul(1)), std::make_pair(2700, 3000));
  EXPECT_EQ(at(tl.w.ui.ghoul(2)), std::make_pair(2700, 3000));
  EXPECT_EQ(at(tl.w.ui.ghoul(3)), std::make_pair(2700, 3300));
  tl.ticks(60);
  EXPECT_EQ(at(tl.w.ui.ghoul(1)), std::make_pair(2700, 2400));
  EXPECT_EQ(tl.s().GhoulDir[0], kGhoulUp);
  tl.ticks(1);  // tick 91: idle under the wall above
  EXPECT_EQ(at(tl.w.ui.ghoul(1)), std::make_pair(2700, 2400));
  EXPECT_EQ(at(tl.w.ui.ghoul(2)), std::make_pair(2700, 2400));
  EXPECT_EQ(tl.s().GhoulDir[0], kGhoulNone);
  EXPECT_EQ(tl.s().GhoulDir[1], kGhoulNone);
  EXPECT_EQ(tl.s().GhoulDir[2], kGhoulUp);

  // Tick 92 draws: up is into the wall (no step, draw again), left is free.
  tl.w.random.queue(0.0f);
  tl.w.random.queue(0.3f);
  tl.ticks(1);
  EXPECT_EQ(at(tl.w.ui.ghoul(1)), std::make_pair(2700, 2400));
  EXPECT_EQ(tl.s().GhoulDir[0], kGhoulNone);
  EXPECT_EQ(at(tl.w.ui.ghoul(2)), std::make_pair(2690, 2400));
  EXPECT_EQ(tl.s().GhoulDir[1], kGhoulLeft);

  tl.ticks(28);  // tick 120 brings ghouls 3 and 4 under the wall, tick 121 idles them
  EXPECT_EQ(at(tl.w.ui.ghoul(3)), std::make_pair(2700, 2400));
  EXPECT_EQ(tl.s().GhoulDir[2], kGhoulUp);
  tl.ticks(1);
  EXPECT_EQ(tl.s().GhoulDir[2], kGhoulNone);
  EXPECT_EQ(tl.s().GhoulDir[3], kGhoulNone);
  EXPECT_EQ(at(tl.w.ui.ghoul(4)), std::make_pair(2700, 2400));
}

TEST(Ghouls, OnlyATileAheadWithinReachBlocks) {
  // Heading up from Top 2400 below the wall row at Top 2100, whose tiles stand
  // at Left 900 and 1500 with the cell at Left 1200 open.
  struct Case {
    int32_t left;
    bool blocked;
  };
  const Case cases[] = {{1200, false}, {1190, true}, {1210, true}, {910, true}, {1490, true}};
  for (const Case& c : cases) {
    Timeline tl;
    tl.w.ui.ghoul(1).left = c.left;
    tl.w.ui.ghoul(1).top = 2400;
    tl.s().GhoulDir[0] = kGhoulUp;
    tl.w.enable(Ticker::tmr1);
    tl.ticks(1);
    EXPECT_EQ(tl.s().GhoulDir[0], c.blocked ? kGhoulNone : kGhoulUp) << c.left;
    EXPECT_EQ(tl.w.ui.ghoul(1).top, c.blocked ? 2400 : 2390) << c.left;
  }
}

TEST(Ghouls, StopFlushAgainstTheWallAndPassEveryOpening) {
  // Along the open row at Top 6300, from Left 3000 heading left: past the
  // openings above at Left 2400 and 300, to the wall at Left 0.
  Timeline tl;
  tl.w.ui.ghoul(1).left = 3000;
  tl.w.ui.ghoul(1).top = 6300;
  tl.s().GhoulDir[0] = kGhoulLeft;
  tl.w.enable(Ticker::tmr1);
  tl.ticks(270);
  EXPECT_EQ(at(tl.w.ui.ghoul(1)), std::make_pair(300, 6300));
  EXPECT_EQ(tl.s().GhoulDir[0], kGhoulLeft);
  tl.w.random.queue(0.3f);  // left again: into the wall
  tl.ticks(2);
  EXPECT_EQ(at(tl.w.ui.ghoul(1)), std::make_pair(300, 6300));
  EXPECT_EQ(tl.s().GhoulDir[0], kGhoulNone);
}

// A ghoul heading left along the row at Top 6300 meets the player heading
// right: caught only when their positions coincide right after the ghoul's step.
TEST(Ghouls, CatchNeedsExactCoincidenceAfterTheGhoulsStep) {
  struct Case {
    int32_t gap;
    int32_t playerTopOffset;
    bool caught;
  };
  const Case cases[] = {{10, 0, true}, {30, 0, true}, {20, 0, false}, {40, 0, false}, {10, 10, false}};
  for (const Case& c : cases) {
    Timeline tl;
    tl.runTo(kGoTime);
    for (int n = 2; n <= kGhoulCount; ++n) tl.w.disable(ghoulTicker(n));  // ghoul 1 alone
    tl.w.ui.ghoul(1).left = 3000;
    tl.w.ui.ghoul(1).top = 6300;
    tl.s().GhoulDir[0] = kGhoulLeft;
    tl.player().left = 3000 - c.gap;
    tl.player().top = 6300 + c.playerTopOffset;
    tl.ticks(4);
    EXPECT_EQ(tl.s().Lives, c.caught ? 2 : 3) << c.gap << " " << c.playerTopOffset;
  }
}

TEST(Ghouls, RestingGhoulCatchesAPlayerOnItOnlyOnATickWithNoStep) {
  Timeline tl;
  tl.runTo(kGoTime);
  tl.w.disable(Ticker::tmrLeftRight);
  tl.ticks(90);  // ghouls 1 and 2 reach Left 2700, Top 2400 on tick 90
  tl.player().left = 2700;
  tl.player().top = 2400;
  tl.s().CatchArmed = 0;
  tl.ticks(1);  // the idle tick: no catch while disarmed
  EXPECT_EQ(tl.s().Lives, 3);
  tl.s().CatchArmed = 1;
  tl.w.random.queue(0.3f);  // ghoul 1 draws left and steps off
  tl.w.random.queue(0.0f);  // ghoul 2 draws up, into the wall: no step, a catch
  tl.ticks(1);
  EXPECT_EQ(tl.s().Lives, 2);
  EXPECT_EQ(tl.w.ui.lblStart.caption, "OUCH!");
  EXPECT_EQ(tl.s().CatchArmed, 0);
}

}  // namespace
}  // namespace gulpo::test
