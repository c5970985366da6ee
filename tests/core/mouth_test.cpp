#include <gtest/gtest.h>

#include "timeline.h"

namespace gulpo::test {
namespace {

// Runs the mouth ticker alone, with the player standing still.
struct MouthTest : ::testing::Test {
  Timeline tl;
  void SetUp() override {
    tl.runTo(kGoTime);
    for (Ticker t : kGhoulTickers) tl.w.disable(t);
    for (Ticker t : {Ticker::tmrLeftRight, Ticker::tmrTime}) tl.w.disable(t);
  }
};

TEST_F(MouthTest, FirstTickAfterTheFirstGoClosesAndTheTwentyFirstOpens) {
  EXPECT_EQ(tl.s().MouthCount, -1);
  tl.ticks(1);
  EXPECT_EQ(tl.s().MouthCount, 0);
  EXPECT_EQ(tl.player().picture, Picture::RightOff);
  tl.ticks(19);
  EXPECT_EQ(tl.s().MouthCount, 19);
  EXPECT_EQ(tl.player().picture, Picture::RightOff);
  tl.ticks(1);
  EXPECT_EQ(tl.s().MouthCount, -20);  // 20 is never seen between ticks
  EXPECT_EQ(tl.player().picture, Picture::RightOn);
  tl.ticks(20);
  EXPECT_EQ(tl.player().picture, Picture::RightOff);
  tl.ticks(20);
  EXPECT_EQ(tl.player().picture, Picture::RightOn);
}

TEST_F(MouthTest, PictureIsThatOfTheHeadingCurrentAtTheChange) {
  tl.ticks(1);
  tl.s().Direction = kDown;
  tl.ticks(20);
  EXPECT_EQ(tl.player().picture, Picture::DownOn);
  tl.s().Direction = kLeft;
  tl.ticks(20);
  EXPECT_EQ(tl.player().picture, Picture::LeftOff);
  tl.s().Direction = kUp;
  tl.ticks(20);
  EXPECT_EQ(tl.player().picture, Picture::UpOn);
}

TEST_F(MouthTest, EnablingTheMouthAtEveryMoverTickKeepsItsPace) {
  tl.w.enable(Ticker::tmrLeftRight);  // re-enables tmrBouche at each of its ticks
  tl.ticks(21);
  EXPECT_EQ(tl.player().picture, Picture::RightOn);
  EXPECT_EQ(tl.s().MouthCount, -20);
}

TEST_F(MouthTest, CountHeldAtNineteenAcrossAStopOpensOnTheFirstTickAfter) {
  tl.ticks(20);
  ASSERT_EQ(tl.s().MouthCount, 19);
  tl.w.disable(Ticker::tmrBouche);  // as a wall stop does
  tl.ticks(30);
  EXPECT_EQ(tl.s().MouthCount, 19);
  tl.player().left = 3000;  // open above, so the step up is free
  tl.press(kVkUp);          // count above 10 with the mouth still: the sprite stays
  EXPECT_EQ(tl.player().picture, Picture::RightOff);
  tl.ticks(1);  // the mover re-enables the mouth; its first tick comes 10 ms later
  EXPECT_EQ(tl.s().MouthCount, 19);
  tl.ticks(1);
  EXPECT_EQ(tl.s().MouthCount, -20);
  EXPECT_EQ(tl.player().picture, Picture::UpOn);
}

}  // namespace
}  // namespace gulpo::test
