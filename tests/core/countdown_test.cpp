/*
 * Drives the Timeline harness through the start of play: the state and pictures set when the
 * window loads, the "Ready?", "Set..." and "GO!" countdown with the tickers and labels it
 * switches, and the countdown that follows a lost life with score, time and eaten dots kept.
 * Timeline holds the window (w) and its state (s()), advances time with runTo to an absolute time
 * or with run and ticks by an amount, and sends keys with press.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "timeline.h"

namespace gulpo::test {
namespace {

TEST(WindowOpen, LoadHandlerSetsTheStartValuesAndPictures) {
  Timeline tl;
  const Controls& ui = tl.w.ui;
  EXPECT_EQ(tl.s().MouthCount, -1);
  EXPECT_EQ(tl.s().Lives, 3);
  EXPECT_EQ(tl.s().CatchArmed, 0);
  EXPECT_EQ(tl.s().TimeLeft, 0);
  EXPECT_EQ(ui.imgGulpo.picture, Picture::RightOff);
  for (const Image* icon : {&ui.imgVie1, &ui.imgVie2, &ui.imgVie3}) EXPECT_EQ(icon->picture, Picture::RightOn);
  for (int i : {1, 228, 229, 236, 500, 501}) EXPECT_EQ(ui.imgWall(i).picture, Picture::Wall) << i;
  for (const Image& dot : ui.dots()) EXPECT_EQ(dot.picture, Picture::Dot);
  EXPECT_FALSE(ui.pctBox.enabled);
  // Right after loading, only the ticker at index 0 runs; every other index up to kTickerCount
  // must be off.
  for (int i = 0; i < kTickerCount; ++i) EXPECT_EQ(tl.on(static_cast<Ticker>(i)), i == 0) << i;
  EXPECT_EQ(ui.lblStart.caption, "Ready?");
  EXPECT_FALSE(ui.lblTimer.visible);
  EXPECT_EQ(ui.lblTimer.color, kRed);
}

TEST(Countdown, FromWindowOpenToPlay) {
  Timeline tl;
  Controls& ui = tl.w.ui;
  // Nothing is armed at 49. The first countdown tick at 50 arms the catch and makes StartCount 1.
  tl.runTo(49);
  EXPECT_EQ(tl.s().CatchArmed, 0);
  tl.runTo(50);
  EXPECT_EQ(tl.s().CatchArmed, 1);
  EXPECT_EQ(tl.s().StartCount, 1);

  tl.runTo(990);
  EXPECT_EQ(ui.lblStart.caption, "Ready?");
  EXPECT_EQ(ui.lblTime.caption, "0");
  tl.press(kVkEscape);  // the board is disabled: nothing reaches the handler
  tl.press(kVkUp);
  EXPECT_FALSE(tl.w.ended());
  // Direction is still 0, which shows the arrow key never reached the handler.
  EXPECT_EQ(tl.s().Direction, 0);

  // At 1000 "Set..." loads a fresh game: TimeLeft 1000, score 0, a green timer label, and the
  // board still disabled.
  tl.runTo(1000);
  EXPECT_EQ(ui.lblStart.caption, "Set...");
  EXPECT_EQ(tl.s().TimeLeft, 1000);
  EXPECT_EQ(tl.s().Score, 0);
  EXPECT_EQ(ui.lblTime.caption, "1000");
  EXPECT_EQ(ui.lblScore.caption, "0");
  EXPECT_EQ(ui.lblTimer.color, kGreen);
  EXPECT_FALSE(ui.pctBox.enabled);

  tl.runTo(1990);
  EXPECT_FALSE(tl.on(Ticker::tmr1));
  // At kGoTime the board is enabled and the ghoul, mouth, horizontal mover, clock and countdown
  // tickers all run. tmrUpDown stays off because the player starts heading right.
  tl.runTo(kGoTime);
  EXPECT_EQ(ui.lblStart.caption, "GO!");
  EXPECT_TRUE(ui.pctBox.enabled);
  for (Ticker t : kGhoulTickers) EXPECT_TRUE(tl.on(t)) << tickerName(t);
  for (Ticker t : {Ticker::tmrBouche, Ticker::tmrLeftRight, Ticker::tmrTime, Ticker::tmrStart}) {
    EXPECT_TRUE(tl.on(t)) << tickerName(t);
  }
  EXPECT_FALSE(tl.on(Ticker::tmrUpDown));
  EXPECT_EQ(tl.s().Direction, kRight);

  tl.runTo(2990);
  EXPECT_TRUE(ui.lblStart.visible);
  // At 3000 StartCount reaches 60, 60 ticks of 50, so the label hides and tmrStart stops.
  tl.runTo(3000);
  EXPECT_FALSE(ui.lblStart.visible);
  EXPECT_FALSE(tl.on(Ticker::tmrStart));
  EXPECT_EQ(tl.s().StartCount, 60);
}

TEST(Countdown, AfterALostLifeTheSameGameGoesOn) {
  Timeline tl;
  tl.runTo(3000);
  Controls& ui = tl.w.ui;
  // A catch with lives and time left, then the end sequence and a new countdown.
  tl.w.ui.ghoul(1).left = tl.player().left;
  tl.w.ui.ghoul(1).top = tl.player().top;
  tl.s().GhoulDir[0] = 99;  // a code that steps nowhere keeps the ghoul on the player
  tl.ticks(1);
  ASSERT_EQ(tl.s().Lives, 2);
  const int32_t score = tl.s().Score;
  const int32_t timeLeft = tl.s().TimeLeft;
  // Hidden dots are counted here so the test can show the new countdown does not refill them.
  const int eaten =
      static_cast<int>(std::count_if(ui.dots().begin(), ui.dots().end(), [](const Image& d) { return !d.visible; }));
  tl.run(2500);  // end sequence over: "Ready?"
  EXPECT_EQ(ui.lblStart.caption, "Ready?");
  tl.run(1000);  // "Set..."
  EXPECT_EQ(ui.lblStart.caption, "Set...");
  EXPECT_EQ(tl.s().Score, score);
  EXPECT_EQ(tl.s().TimeLeft, timeLeft);
  EXPECT_EQ(tl.s().Lives, 2);
  EXPECT_EQ(ui.lblTime.caption, std::to_string(timeLeft));
  EXPECT_EQ(ui.lblScore.caption, std::to_string(score));
  EXPECT_FALSE(ui.imgVie3.visible);
  EXPECT_TRUE(ui.imgVie2.visible);
  EXPECT_EQ(std::count_if(ui.dots().begin(), ui.dots().end(), [](const Image& d) { return !d.visible; }), eaten);
}

}  // namespace
}  // namespace gulpo::test
