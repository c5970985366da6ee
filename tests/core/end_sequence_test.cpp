#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "ghouls/ghoul_tick.h"
#include "timeline.h"

namespace gulpo::test {
namespace {

int visibleDots(const FrmGulpo& w) {
  return static_cast<int>(
      std::count_if(w.ui.dots().begin(), w.ui.dots().end(), [](const Image& d) { return d.visible; }));
}

// In play, "GO!" gone, with the clock ticking at 3200, 3400, ...; the ghouls other than
// ghoul 1 are parked so that only arranged catches happen.
constexpr int64_t kPlay = 3000;

struct EndTest : ::testing::Test {
  Timeline tl;
  Controls& ui = tl.w.ui;
  void SetUp() override {
    tl.runTo(kPlay);
    for (int n = 2; n <= kGhoulCount; ++n) tl.w.disable(ghoulTicker(n));  // ghoul 1 alone
    tl.w.ui.ghoul(1).left = 300;                                          // far away, in a corner
    tl.w.ui.ghoul(1).top = 300;
    tl.s().GhoulDir[0] = kGhoulNone;
  }
  // Ghoul 1 steps onto the player at its next tick: both stand 10 twips apart
  // in the open row at Top 6300.
  // A moving player is caught too: the ghouls tick before the movers.
  void arrangeCatch() {
    tl.player().left = 3000;
    tl.player().top = 6300;
    ui.ghoul(1).left = 3010;
    ui.ghoul(1).top = 6300;
    tl.s().GhoulDir[0] = kGhoulLeft;
  }
  // Every dot eaten: the next mover tick finds the score at 1840.
  void arrangeWin() {
    for (Image& dot : ui.editDots()) dot.visible = false;
    tl.s().Score = kWinningScore;
  }
  void hideSomeDots() {
    for (int i = 0; i < 10; ++i) ui.imgDot(i).visible = false;
  }
};

TEST_F(EndTest, CatchWithLivesAndTimeLeftIsOuchAndTheSameGameGoesOn) {
  tl.runTo(3500);
  hideSomeDots();
  arrangeCatch();
  tl.runTo(3510);
  EXPECT_EQ(tl.s().Lives, 2);
  EXPECT_FALSE(ui.imgVie3.visible);
  EXPECT_TRUE(ui.imgVie2.visible);
  EXPECT_FALSE(ui.lblStart.visible);  // play goes on until the first end tick
  EXPECT_TRUE(tl.on(Ticker::tmr1));
  const int32_t timeLeft = tl.s().TimeLeft;

  tl.runTo(3560);  // first end tick
  const int dotsLeft = visibleDots(tl.w);
  const int32_t score = tl.s().Score;
  EXPECT_TRUE(ui.lblStart.visible);
  EXPECT_EQ(ui.lblStart.caption, "OUCH!");
  EXPECT_FALSE(ui.pctBox.enabled);
  for (Ticker t : {Ticker::tmr1, Ticker::tmrTime, Ticker::tmrLeftRight, Ticker::tmrBouche}) EXPECT_FALSE(tl.on(t));
  EXPECT_EQ(std::make_pair(tl.player().left, tl.player().top), std::make_pair(2700, 5100));
  EXPECT_EQ(std::make_pair(ui.ghoul(1).left, ui.ghoul(1).top), std::make_pair(2400, 3000));
  EXPECT_EQ(tl.player().picture, Picture::RightOff);

  tl.press(kVkEscape);  // keys do nothing through the end sequence
  EXPECT_FALSE(tl.w.ended());
  tl.runTo(4500);
  EXPECT_EQ(ui.lblStart.caption, "OUCH!");
  EXPECT_EQ(visibleDots(tl.w), dotsLeft);  // no refill after a life lost
  tl.runTo(6010);
  EXPECT_EQ(ui.lblStart.caption, "Ready?");
  EXPECT_TRUE(tl.on(Ticker::tmrStart));
  EXPECT_FALSE(tl.on(Ticker::tmrEnd));
  tl.runTo(8010);  // "GO!" again, 4.5 s after the catch
  EXPECT_EQ(ui.lblStart.caption, "GO!");
  EXPECT_EQ(tl.s().Score, score);
  EXPECT_EQ(tl.s().TimeLeft, timeLeft);
  EXPECT_FALSE(ui.imgVie3.visible);
}

TEST_F(EndTest, ThirdCatchLosesTheGameAndTheNextSetStartsANewOne) {
  tl.s().Lives = 1;
  ui.imgVie3.visible = ui.imgVie2.visible = false;
  hideSomeDots();
  arrangeCatch();
  tl.runTo(3010);
  EXPECT_FALSE(ui.imgVie1.visible);
  tl.runTo(3060);
  EXPECT_EQ(ui.lblStart.caption, "LOST!");
  EXPECT_FALSE(ui.lblTimer.visible);
  const int dotsLeft = visibleDots(tl.w);
  ASSERT_LT(dotsLeft, 184);
  tl.runTo(3990);
  EXPECT_EQ(visibleDots(tl.w), dotsLeft);
  tl.runTo(4010);  // end tick 20
  EXPECT_EQ(visibleDots(tl.w), 184);
  tl.runTo(5510);
  EXPECT_EQ(ui.lblStart.caption, "Ready?");
  tl.runTo(6510);
  EXPECT_EQ(ui.lblStart.caption, "Set...");
  EXPECT_EQ(tl.s().Lives, 3);
  EXPECT_EQ(tl.s().TimeLeft, 1000);
  EXPECT_TRUE(ui.imgVie1.visible && ui.imgVie2.visible && ui.imgVie3.visible);
}

TEST_F(EndTest, ClockRunningOutLosesWithTimeElapsedInGreen) {
  hideSomeDots();
  tl.s().TimeLeft = 2;
  tl.runTo(3400);
  EXPECT_EQ(ui.lblTime.caption, "0");
  EXPECT_EQ(ui.lblTime.color, kGreen);
  tl.runTo(3450);
  EXPECT_EQ(ui.lblStart.caption, "LOST!");
  EXPECT_TRUE(ui.lblTimer.visible);
  EXPECT_EQ(ui.lblTimer.color, kGreen);
  tl.runTo(4400);
  EXPECT_EQ(visibleDots(tl.w), 184);
  tl.runTo(6900);  // "Set...": a new game, "Time Elapsed" hidden again
  EXPECT_EQ(tl.s().TimeLeft, 1000);
  EXPECT_FALSE(ui.lblTimer.visible);
}

TEST_F(EndTest, LastDotWinsAndRefillsTheMaze) {
  hideSomeDots();
  tl.s().Lives = 2;
  arrangeWin();
  tl.runTo(3010);
  EXPECT_TRUE(tl.on(Ticker::tmrEnd));
  tl.runTo(3060);
  EXPECT_EQ(ui.lblStart.caption, "WON!");
  EXPECT_EQ(tl.s().Lives, 3);
  tl.runTo(4010);
  EXPECT_EQ(visibleDots(tl.w), 184);
  tl.runTo(6510);
  EXPECT_EQ(tl.s().Score, 0);
  EXPECT_EQ(ui.lblScore.caption, "0");
}

// Two ends of play within the 50 ms before the first end tick. The clock
// ticks at 3400; the first end tick comes 50 ms after the first end of play.
struct Race {
  const char* what;
  int64_t winAt, timeOutFrom, catchAt;  // -1: does not happen
  int64_t firstEndTick;
  const char* caption;
  bool timeElapsed;
};

void PrintTo(const Race& race, std::ostream* os) { *os << race.what; }

class RaceTest : public EndTest, public ::testing::WithParamInterface<Race> {};

TEST_P(RaceTest, FirstEndTickDecidesFromWhatItFinds) {
  const Race& r = GetParam();
  // Events in time order; each is arranged 5 ms before the tick that raises it.
  struct Step {
    int64_t at;
    int what;
  };
  std::vector<Step> steps;
  if (r.winAt >= 0) steps.push_back({r.winAt, 0});
  if (r.timeOutFrom >= 0) steps.push_back({r.timeOutFrom, 1});
  if (r.catchAt >= 0) steps.push_back({r.catchAt, 2});
  std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
  for (const Step& step : steps) {
    tl.runTo(step.at - 5);
    if (step.what == 0) arrangeWin();
    if (step.what == 1) tl.s().TimeLeft = 1;
    if (step.what == 2) arrangeCatch();
  }
  tl.runTo(r.firstEndTick - 1);
  EXPECT_FALSE(ui.lblStart.visible) << r.what;
  tl.runTo(r.firstEndTick);
  EXPECT_TRUE(ui.lblStart.visible) << r.what;
  EXPECT_EQ(ui.lblStart.caption, r.caption) << r.what;
  EXPECT_EQ(ui.lblTimer.visible, r.timeElapsed) << r.what;
  if (r.timeOutFrom >= 0) {
    EXPECT_EQ(ui.lblTime.caption, "0") << r.what;
    EXPECT_EQ(ui.lblTime.color, kGreen) << r.what;
  }
  if (r.catchAt >= 0) {
    EXPECT_FALSE(ui.imgVie3.visible) << r.what;  // hidden until the next "Set..."
    tl.runTo(r.firstEndTick + 3500);             // a new game's "Set..."
    EXPECT_EQ(ui.lblStart.caption, "Set...") << r.what;
    EXPECT_TRUE(ui.imgVie3.visible) << r.what;
    EXPECT_EQ(tl.s().Lives, 3) << r.what;
  }
}

INSTANTIATE_TEST_SUITE_P(EndTest, RaceTest,
                         ::testing::Values(Race{"win, then time out", 3380, 3400, -1, 3430, "WON!", false},
                                           Race{"time out, then win", 3410, 3400, -1, 3450, "WON!", false},
                                           Race{"catch, then win", 3330, -1, 3310, 3360, "WON!", false},
                                           Race{"win, then catch", 3310, -1, 3330, 3360, "WON!", false},
                                           Race{"time out, then catch", -1, 3400, 3420, 3450, "LOST!", true},
                                           Race{"catch, then time out", -1, 3400, 3390, 3440, "LOST!", true}),
                         [](const ::testing::TestParamInfo<Race>& instance) {
                           std::string name;
                           for (const char* c = instance.param.what; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

TEST_F(EndTest, NoSecondLifeIsLostBeforeTheNextCountdown) {
  tl.w.disable(Ticker::tmrLeftRight);
  arrangeCatch();
  tl.runTo(3010);
  ASSERT_EQ(tl.s().Lives, 2);
  arrangeCatch();  // the ghoul lands on the player again
  tl.runTo(3020);
  EXPECT_EQ(std::make_pair(ui.ghoul(1).left, ui.ghoul(1).top), std::make_pair(tl.player().left, tl.player().top));
  EXPECT_EQ(tl.s().Lives, 2);
  EXPECT_TRUE(ui.imgVie2.visible);
}

TEST(EndSequence, PlayEndingDuringGoIsFollowedByAFullCountdown) {
  Timeline tl;
  Controls& ui = tl.w.ui;
  tl.runTo(2100);
  tl.s().Score = kWinningScore;  // the player's next tick wins
  tl.runTo(2110);                // won while "GO!" is still shown
  tl.runTo(3200);                // past where the countdown would have hidden its label
  EXPECT_TRUE(tl.on(Ticker::tmrStart));
  EXPECT_TRUE(ui.lblStart.visible);
  EXPECT_EQ(ui.lblStart.caption, "WON!");
  tl.runTo(4610);  // the 50th end tick
  EXPECT_EQ(ui.lblStart.caption, "Ready?");
  EXPECT_FALSE(tl.on(Ticker::tmrEnd));
  tl.runTo(5590);
  EXPECT_EQ(ui.lblStart.caption, "Ready?");
  tl.runTo(5600);  // tmrStart kept its schedule: 20 ticks of 50 ms after the hand-over
  EXPECT_EQ(ui.lblStart.caption, "Set...");
  tl.runTo(6600);
  EXPECT_EQ(ui.lblStart.caption, "GO!");
  EXPECT_TRUE(ui.pctBox.enabled);
}

}  // namespace
}  // namespace gulpo::test
