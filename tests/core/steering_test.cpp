/*
 * Drives a window through the Timeline helper to the GO! moment, then checks how key presses steer
 * the player. Arrows set Direction and leave only the mover ticker of their axis enabled. Esc ends
 * the window, while other keys and modifiers change nothing. A disabled pctBox ignores every key,
 * and the picture shown after a turn depends on tmrBouche and MouthCount.
 */
#include <gtest/gtest.h>

#include "timeline.h"

namespace gulpo::test {
namespace {

TEST(Steering, ArrowKeysSetTheHeadingAndHandOverToTheMoverOfItsAxis) {
  struct Case {
    uint16_t code;
    int32_t direction;
    Ticker on, off;
  };
  const Case cases[] = {{kVkUp, kUp, Ticker::tmrUpDown, Ticker::tmrLeftRight},
                        {kVkDown, kDown, Ticker::tmrUpDown, Ticker::tmrLeftRight},
                        {kVkLeft, kLeft, Ticker::tmrLeftRight, Ticker::tmrUpDown},
                        {kVkRight, kRight, Ticker::tmrLeftRight, Ticker::tmrUpDown}};
  for (const Case& c : cases) {
    Timeline tl;
    tl.runTo(kGoTime);
    // The other axis's mover is turned on first, so the checks below prove that the press turns it
    // off.
    tl.w.enable(c.off);
    tl.press(c.code);
    EXPECT_EQ(tl.s().Direction, c.direction);
    EXPECT_TRUE(tl.on(c.on));
    EXPECT_FALSE(tl.on(c.off));
  }
}

TEST(Steering, ModifiersChangeNothingAndOtherKeysDoNothing) {
  Timeline tl;
  tl.runTo(kGoTime);
  tl.w.key({kVkUp, true, true, true});
  EXPECT_EQ(tl.s().Direction, kUp);
  const GameState before = tl.s();
  // None of these codes may change Direction, stop the up-down mover or end the window.
  for (int code : {0, 16, 17, 18, 32, 65, 36, 41, 65535}) tl.press(static_cast<uint16_t>(code));
  EXPECT_EQ(tl.s().Direction, before.Direction);
  EXPECT_TRUE(tl.on(Ticker::tmrUpDown));
  EXPECT_FALSE(tl.w.ended());
  tl.w.key({kVkEscape, false, true, false});
  EXPECT_TRUE(tl.w.ended());
}

TEST(Steering, EscEndsTheProgramAtOnce) {
  Timeline tl;
  tl.runTo(kGoTime);
  tl.press(kVkEscape);
  const GameState before = tl.s();
  const Image player = tl.player();
  // A second of virtual time after Esc must leave TimeLeft and the player's position exactly as
  // they were.
  tl.run(1000);
  EXPECT_TRUE(tl.w.ended());
  EXPECT_EQ(tl.s().TimeLeft, before.TimeLeft);
  EXPECT_EQ(tl.player().left, player.left);
}

TEST(Steering, KeysDoNothingWhileTheBoardIsDisabled) {
  Timeline tl;
  tl.runTo(kGoTime);
  // With pctBox disabled even Esc is ignored, and Direction keeps the value it has at GO!, kRight.
  tl.w.ui.pctBox.enabled = false;
  tl.press(kVkEscape);
  tl.press(kVkDown);
  EXPECT_FALSE(tl.w.ended());
  EXPECT_EQ(tl.s().Direction, kRight);
}

TEST(Steering, PictureFollowsTheMouthPhase) {
  struct Case {
    bool mouthRunning;
    int32_t mouthCount;
    Picture expected;  // after pressing Up with imgRightOff shown
  };
  // Per the table, a negative MouthCount gives UpOff whether or not tmrBouche runs, 15 with it
  // running gives UpOn, and every other case keeps RightOff.
  const Case cases[] = {
      {true, 15, Picture::UpOn},      {true, 10, Picture::RightOff},  {true, -5, Picture::UpOff},
      {false, 15, Picture::RightOff}, {false, 10, Picture::RightOff}, {false, -5, Picture::UpOff},
  };
  for (const Case& c : cases) {
    Timeline tl;
    tl.runTo(kGoTime);
    tl.w.tickers.setEnabled(Ticker::tmrBouche, c.mouthRunning);
    tl.s().MouthCount = c.mouthCount;
    copyPicture(tl.player(), tl.w.ui.imgRightOff);
    tl.press(kVkUp);
    EXPECT_EQ(tl.player().picture, c.expected) << c.mouthRunning << " " << c.mouthCount;
  }
}

}  // namespace
}  // namespace gulpo::test
