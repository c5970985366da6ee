/*
 * Runs the game clock alone, with every ghoul ticker off so that no catch can end play. From
 * "GO!", TimeLeft drops by one every 200 time units, from 1000 to 0 over 200'000. The readout is
 * green above 500, orange from 500, red by 100 and green again at 0. Reaching 0 turns on tmrEnd,
 * whose first tick 50 later shows "LOST!". The second test shows that a new game resets the
 * readout but keeps its colour.
 */
#include <gtest/gtest.h>

#include "timeline.h"

namespace gulpo::test {
namespace {

// The clock alone: nothing else can end the game.
struct ClockTest : ::testing::Test {
  Timeline tl;
  void SetUp() override {
    tl.runTo(kGoTime);
    for (Ticker t : kGhoulTickers) tl.w.disable(t);
  }
};

TEST_F(ClockTest, AFullGameRunsTwoHundredSecondsWithTheColoursOnTheirMarks) {
  const Label& readout = tl.w.ui.lblTime;
  tl.runTo(kGoTime + 200);
  EXPECT_EQ(readout.caption, "999");
  // After 499 steps of 200, one unit short of 100'000, the readout is 501 and still green; the
  // step at 100'000 brings it to 500 in orange.
  tl.runTo(kGoTime + 100'000 - 1);
  EXPECT_EQ(readout.caption, "501");
  EXPECT_EQ(readout.color, kGreen);
  tl.runTo(kGoTime + 100'000);
  EXPECT_EQ(readout.caption, "500");
  EXPECT_EQ(readout.color, kOrange);
  tl.runTo(kGoTime + 180'000);
  EXPECT_EQ(readout.caption, "100");
  EXPECT_EQ(readout.color, kRed);
  tl.runTo(kGoTime + 200'000);
  EXPECT_EQ(readout.caption, "0");
  EXPECT_EQ(readout.color, kGreen);
  EXPECT_TRUE(tl.on(Ticker::tmrEnd));
  EXPECT_EQ(tl.s().EndCount, 0);
  tl.runTo(kGoTime + 200'050);
  EXPECT_EQ(tl.w.ui.lblStart.caption, "LOST!");
  EXPECT_TRUE(tl.w.ui.lblTimer.visible);
  EXPECT_FALSE(tl.on(Ticker::tmrTime));
  EXPECT_EQ(tl.s().TimeLeft, 0);  // never below 0
}

TEST_F(ClockTest, TheReadoutColourCarriesIntoTheNextGame) {
  // The clock tick at 2200 takes 501 down to 500, which turns the readout orange.
  tl.s().TimeLeft = 501;
  tl.runTo(2200);
  ASSERT_EQ(tl.w.ui.lblTime.color, kOrange);
  tl.s().Lives = 0;  // as after the last life: the next "Set..." starts a new game
  tl.w.enable(Ticker::tmrEnd);
  // The first end tick is at 2250, the end sequence lasts 2500, and "Set..." follows 1000 later.
  // "Set..." resets the caption to 1000 but leaves the colour orange.
  tl.runTo(2250 + 2500 + 1000);
  EXPECT_EQ(tl.w.ui.lblStart.caption, "Set...");
  EXPECT_EQ(tl.w.ui.lblTime.caption, "1000");
  EXPECT_EQ(tl.w.ui.lblTime.color, kOrange);
}

}  // namespace
}  // namespace gulpo::test
