#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "timeline.h"

namespace gulpo::test {
namespace {

bool dotVisibleAt(const FrmGulpo& w, int32_t left, int32_t top) {
  for (const Image& d : w.ui.dots()) {
    if (d.left == left && d.top == top) return d.visible;
  }
  ADD_FAILURE() << "no dot at " << left << "," << top;
  return false;
}

// Puts the player somewhere with a heading and its mover running, in play.
struct MoverTest : ::testing::Test {
  Timeline tl;
  void SetUp() override { tl.runTo(kGoTime); }
  void place(int32_t left, int32_t top, int32_t direction) {
    tl.player().left = left;
    tl.player().top = top;
    tl.s().Direction = direction;
    const bool horizontal = direction == kLeft || direction == kRight;
    tl.w.enable(horizontal ? Ticker::tmrLeftRight : Ticker::tmrUpDown);
    tl.w.disable(horizontal ? Ticker::tmrUpDown : Ticker::tmrLeftRight);
  }
  std::pair<int32_t, int32_t> at() { return {tl.player().left, tl.player().top}; }
};

TEST_F(MoverTest, FromGoHeadingRightEatsFiveDotsAndStopsFlushWithTheWall) {
  const int eatenOn[] = {31, 61, 91, 121, 151};
  int tick = 0;
  for (int i = 0; i < 5; ++i) {
    tl.ticks(eatenOn[i] - 1 - tick);
    EXPECT_TRUE(dotVisibleAt(tl.w, 3000 + 300 * i, 5100)) << i;
    tl.ticks(1);
    tick = eatenOn[i];
    EXPECT_FALSE(dotVisibleAt(tl.w, 3000 + 300 * i, 5100)) << i;
    EXPECT_EQ(tl.s().Score, 10 * (i + 1));
    EXPECT_EQ(tl.w.ui.lblScore.caption, std::to_string(10 * (i + 1)));
  }
  tl.ticks(179 - tick);
  EXPECT_TRUE(tl.on(Ticker::tmrLeftRight));
  tl.ticks(1);
  EXPECT_EQ(at(), std::make_pair(4500, 5100));
  EXPECT_FALSE(tl.on(Ticker::tmrLeftRight));
  EXPECT_FALSE(tl.on(Ticker::tmrBouche));
  EXPECT_TRUE(dotVisibleAt(tl.w, 4500, 5100));

  // The next arrow key's first tick eats it before its step.
  tl.press(kVkUp);
  tl.ticks(1);
  EXPECT_FALSE(dotVisibleAt(tl.w, 4500, 5100));
  EXPECT_EQ(at(), std::make_pair(4500, 5090));
}

TEST_F(MoverTest, FromGoHeadingLeftStopsAtLeft900) {
  tl.press(kVkLeft);
  tl.ticks(179);
  EXPECT_TRUE(tl.on(Ticker::tmrLeftRight));
  tl.ticks(1);
  EXPECT_EQ(at(), std::make_pair(900, 5100));
  EXPECT_FALSE(tl.on(Ticker::tmrLeftRight));
}

TEST_F(MoverTest, TunnelCarriesOnlyFromTheExactPortalPositionOutward) {
  struct Case {
    int32_t left, top, direction, afterLeft, afterTop;
  };
  const Case cases[] = {
      {5400, 3000, kRight, 10, 3000},    // carried to the left portal, then stepped
      {0, 3000, kLeft, 5390, 3000},      // carried to the right portal, then stepped
      {5390, 3000, kRight, 5400, 3000},  // not yet on the portal: a plain step
      {5400, 3000, kLeft, 5390, 3000},   // heading inward on the right portal
      {0, 3000, kRight, 10, 3000},       // heading inward on the left portal
  };
  for (const Case& c : cases) {
    place(c.left, c.top, c.direction);
    tl.ticks(1);
    EXPECT_EQ(at(), std::make_pair(c.afterLeft, c.afterTop)) << c.left << " heading " << c.direction;
  }
}

TEST_F(MoverTest, ReversingStepsBackFromWhereThePlayerStands) {
  tl.ticks(15);
  EXPECT_EQ(tl.player().left, 2850);
  tl.press(kVkLeft);
  EXPECT_TRUE(tl.on(Ticker::tmrLeftRight));
  tl.ticks(1);
  EXPECT_EQ(tl.player().left, 2840);
}

TEST_F(MoverTest, TurnBetweenTilesStartsOffTheGridAndCutsACornerByLessThanHalfATile) {
  tl.ticks(20);  // Left 2900: 200 twips past the wall above at Left 2700
  tl.press(kVkUp);
  EXPECT_FALSE(tl.on(Ticker::tmrLeftRight));
  tl.ticks(3);
  EXPECT_EQ(at(), std::make_pair(2900, 5070));
  EXPECT_TRUE(tl.on(Ticker::tmrUpDown));
}

TEST_F(MoverTest, StepsIntoAWallAreRefusedAndStopThePlayerWhereItStands) {
  struct Case {
    const char* what;
    int32_t left, top, direction;
  };
  const Case cases[] = {
      {"into a touching wall ahead", 4500, 5100, kRight},
      {"a turn mostly into a wall", 2800, 5100, kUp},  // the wall at Left 2700 covers 200 of its 300 twips
      {"up through the outer rim", 300, 300, kUp},
      {"down through the outer rim", 300, 6300, kDown},
      {"off the board beside the tunnel", 0, 3010, kLeft},  // no portal carry off the exact row
  };
  for (const Case& c : cases) {
    place(c.left, c.top, c.direction);
    tl.w.enable(Ticker::tmrBouche);
    tl.ticks(1);
    EXPECT_EQ(at(), std::make_pair(c.left, c.top)) << c.what;
    EXPECT_FALSE(tl.on(Ticker::tmrLeftRight)) << c.what;
    EXPECT_FALSE(tl.on(Ticker::tmrUpDown)) << c.what;
    EXPECT_FALSE(tl.on(Ticker::tmrBouche)) << c.what;
  }
}

TEST_F(MoverTest, PortalTilesStopNothing) {
  // Along the tunnel row, the portal at Left 5400 is ahead and touches on arrival.
  place(4800, 3000, kRight);
  tl.ticks(60);
  EXPECT_EQ(at(), std::make_pair(5400, 3000));
  EXPECT_TRUE(tl.on(Ticker::tmrLeftRight));
}

TEST_F(MoverTest, HeadingOffTheMoversAxisTakesNoStepButStillScans) {
  place(3000, 5100, kUp);
  tl.w.enable(Ticker::tmrLeftRight);
  tl.w.disable(Ticker::tmrUpDown);
  tl.ticks(1);
  EXPECT_EQ(at(), std::make_pair(3000, 5100));
  EXPECT_FALSE(dotVisibleAt(tl.w, 3000, 5100));
}

TEST_F(MoverTest, TheLastDotStartsTheEndSequenceInTheTickThatEatsIt) {
  tl.ticks(180);  // stopped at Left 4500, its dot still there
  tl.w.ui.lblStart.visible = true;
  for (Image& d : tl.w.ui.editDots()) d.visible = d.left == 4500 && d.top == 5100;
  tl.s().Score = 1830;
  tl.press(kVkRight);  // into the wall: the step is refused, the dot is eaten all the same
  tl.ticks(1);
  EXPECT_EQ(tl.s().Score, 1840);
  EXPECT_EQ(tl.w.ui.lblScore.caption, "1840");
  EXPECT_FALSE(tl.on(Ticker::tmrLeftRight));
  EXPECT_TRUE(tl.on(Ticker::tmrEnd));
  EXPECT_EQ(tl.s().EndCount, 0);
  tl.run(50);
  EXPECT_EQ(tl.w.ui.lblStart.caption, "WON!");
}

TEST(PlayerInTheMaze, RandomSteeringNeverLeavesTheBoardOrEntersAWall) {
  std::mt19937 keys(7);
  const uint16_t arrows[] = {kVkUp, kVkDown, kVkLeft, kVkRight};
  for (int game = 0; game < 4; ++game) {
    Timeline tl;
    tl.w.random.seed(static_cast<uint64_t>(game));
    for (int tick = 0; tick < 25000; ++tick) {
      if (keys() % 12 == 0) tl.press(arrows[keys() % 4]);
      tl.ticks(1);
      const Image& p = tl.player();
      ASSERT_GE(p.left, 0);
      ASSERT_LE(p.left, 5400);
      ASSERT_GE(p.top, 0);
      ASSERT_LE(p.top, 6600);
      for (int i = 0; i < kSolidWalls; ++i) {
        ASSERT_FALSE(tl.w.ui.imgWall(i).left == p.left && tl.w.ui.imgWall(i).top == p.top)
            << "on the wall at " << p.left << "," << p.top;
      }
    }
  }
}

}  // namespace
}  // namespace gulpo::test
