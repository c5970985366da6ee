#include "invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "checked_window.h"

namespace gulpo {
namespace {

constexpr int64_t kCountdown = 900;  // "Ready?" shown, keyboard off
constexpr int64_t kPlay = 3000;      // "GO!" gone; the player runs right, Score 30

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

struct Fault {
  const char* name;
  int64_t at;
  std::function<void(FrmGulpo&)> breakIt;
  const char* reported;  // a part of the line that must name it
};

// Each fault, made by hand in a window that kept every invariant so far, is
// reported: the checker can fail, and says what broke.
TEST(Invariants, EachFaultIsReported) {
  const Fault faults[] = {
      {"both movers", kPlay, [](FrmGulpo& w) { w.enable(Ticker::tmrUpDown); }, "tmrLeftRight and tmrUpDown are both"},
      {"Direction", kPlay, [](FrmGulpo& w) { w.state.Direction = 5; }, "Direction is 5, outside 0..4"},
      {"MouthCount high", kPlay, [](FrmGulpo& w) { w.state.MouthCount = 20; }, "MouthCount is 20"},
      {"MouthCount low", kPlay, [](FrmGulpo& w) { w.state.MouthCount = -21; }, "MouthCount is -21"},
      {"StartCount", kCountdown, [](FrmGulpo& w) { w.state.StartCount = 61; }, "StartCount is 61"},
      {"Score step", kPlay, [](FrmGulpo& w) { w.state.Score = 35; }, "Score is 35, outside 0..1840 in steps of 10"},
      {"Score high", kPlay, [](FrmGulpo& w) { w.state.Score = 1850; }, "Score is 1850, outside"},
      {"TimeLeft low", kPlay, [](FrmGulpo& w) { w.state.TimeLeft = -1; }, "TimeLeft is -1"},
      {"TimeLeft high", kPlay, [](FrmGulpo& w) { w.state.TimeLeft = 1001; }, "TimeLeft is 1001"},
      {"EndCount", kPlay, [](FrmGulpo& w) { w.state.EndCount = 51; }, "EndCount is 51"},
      {"GhoulDir", kPlay, [](FrmGulpo& w) { w.state.GhoulDir[2] = -1; }, "GhoulDir3 is -1"},
      {"Lives", kPlay, [](FrmGulpo& w) { w.state.Lives = 4; }, "Lives is 4"},
      {"CatchArmed", kPlay, [](FrmGulpo& w) { w.state.CatchArmed = 0.5f; }, "CatchArmed is 0.5"},
      {"score without its dots", kPlay,
       [](FrmGulpo& w) {
         w.state.Score = 40;
         w.ui.lblScore.caption = "40";
       },
       "Score is 40 but 3 dots are hidden"},
      {"dot eaten for nothing", kPlay, [](FrmGulpo& w) { w.ui.imgDot(0).visible = false; },
       "Score is 30 but 4 dots are hidden"},
      {"lblScore", kPlay, [](FrmGulpo& w) { w.ui.lblScore.caption = "3"; }, "lblScore shows \"3\" but Score is 30"},
      {"lblTime", kPlay, [](FrmGulpo& w) { w.ui.lblTime.caption = "1000"; },
       "lblTime shows \"1000\" but TimeLeft is 995"},
      {"player left of the board", kPlay, [](FrmGulpo& w) { w.ui.imgGulpo.left = -10; }, "imgGulpo at -10,5100 is off"},
      {"player below the board", kPlay, [](FrmGulpo& w) { w.ui.imgGulpo.top = 6610; }, "is off the board"},
      {"player in a wall", kPlay,
       [](FrmGulpo& w) {
         w.ui.imgGulpo.left = 0;
         w.ui.imgGulpo.top = 0;
       },
       "imgGulpo at 0,0 stands on a solid wall tile"},
      {"ghoul above its rows", kPlay,
       [](FrmGulpo& w) {
         w.ui.ghoul(2).left = 300;
         w.ui.ghoul(2).top = 300;
       },
       "imgGhoul2 at 300,300 is outside Top 2400..6300"},
      {"ghoul below its rows", kPlay, [](FrmGulpo& w) { w.ui.ghoul(1).top = 6310; }, "is outside Top 2400..6300"},
      {"ghoul off the tile lines", kPlay,
       [](FrmGulpo& w) {
         w.ui.ghoul(3).left = 2710;
         w.ui.ghoul(3).top = 2410;
       },
       "imgGhoul3 at 2710,2410 is on neither a tile row nor a tile column"},
      {"ghoul off the step grid", kPlay,
       [](FrmGulpo& w) {
         w.ui.ghoul(4).left = 2705;
         w.ui.ghoul(4).top = 2400;
       },
       "imgGhoul4 at 2705,2400 is off the 10-twip grid"},
      {"ghoul in a wall", kPlay,
       [](FrmGulpo& w) {
         w.ui.ghoul(1).left = 1650;  // half into the wall tile at 1500,2400
         w.ui.ghoul(1).top = 2400;
       },
       "imgGhoul1 at 1650,2400 overlaps the solid wall tile at 1500,2400"},
      {"keyboard in the end sequence", kPlay,
       [](FrmGulpo& w) {
         w.enable(Ticker::tmrEnd);
         w.state.EndCount = 1;
       },
       "pctBox is enabled in the end sequence (EndCount 1)"},
      {"keyboard before GO", kCountdown, [](FrmGulpo& w) { w.ui.pctBox.enabled = true; },
       "pctBox is enabled before \"GO!\" (StartCount 18)"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    FrmGulpo w(1);
    w.advance(f.at);
    ASSERT_EQ(joined(brokenInvariants(w)), "");
    f.breakIt(w);
    EXPECT_NE(joined(brokenInvariants(w)).find(f.reported), std::string::npos) << joined(brokenInvariants(w));
  }
}

// The old score over a full maze is no fault only once the game is over and
// refilled; before the refill, or after a life lost, the dots must match.
TEST(Invariants, TheRefilledMazeExcusesOnlyAGameThatIsOver) {
  FrmGulpo w(1);
  w.advance(kPlay);
  w.enable(Ticker::tmrEnd);  // an end sequence after a life lost, Score 30
  w.ui.pctBox.enabled = false;
  w.state.EndCount = 25;
  for (Image& dot : w.ui.editDots()) dot.visible = true;
  EXPECT_NE(joined(brokenInvariants(w)).find("Score is 30 but 0 dots are hidden"), std::string::npos);

  w.state.TimeLeft = 0;  // lost by time: refilled at the 20th tick
  w.ui.lblTime.caption = "0";
  EXPECT_EQ(joined(brokenInvariants(w)), "");
  w.state.EndCount = 19;
  EXPECT_NE(joined(brokenInvariants(w)).find("Score is 30 but 0 dots are hidden"), std::string::npos);
  w.state.EndCount = 20;
  w.ui.imgDot(7).visible = false;
  EXPECT_NE(joined(brokenInvariants(w)).find("1 dots hidden after the refill"), std::string::npos);
}

TEST(Invariants, TheKeyboardMayStayOnUntilTheEndSequenceTicks) {
  FrmGulpo w(1);
  w.advance(kPlay);
  w.enable(Ticker::tmrEnd);  // a starting event: play goes on for up to 50 ms
  w.state.EndCount = 0;
  EXPECT_EQ(joined(brokenInvariants(w)), "");
}

// The two ends of a game where the checker's exceptions matter, run through
// to the next game's "GO!" with a check at every base tick.
TEST(Invariants, HoldThroughAGameLostByTimeAndTheNextStart) {
  CheckedWindow cw(1);
  cw.runTo(kPlay);
  cw.w.state.TimeLeft = 2;
  cw.w.ui.lblTime.caption = "2";
  cw.runTo(kPlay + 400 + 2500 + 2000);
  EXPECT_EQ(cw.failure(), "");
  EXPECT_TRUE(cw.w.ui.pctBox.enabled);
  EXPECT_EQ(cw.w.state.TimeLeft, 1000);
  EXPECT_EQ(cw.w.state.Score, 0);
}

TEST(Invariants, HoldThroughAGameWonAndTheNextStart) {
  CheckedWindow cw(1);
  cw.runTo(kPlay);
  for (Image& dot : cw.w.ui.editDots()) dot.visible = dot.left == 4200 && dot.top == 5100;  // the last one, just ahead
  cw.w.state.Score = 1830;
  cw.w.ui.lblScore.caption = "1830";
  cw.runTo(kPlay + 600 + 2500 + 2000);
  EXPECT_EQ(cw.failure(), "");
  EXPECT_EQ(cw.w.ui.lblStart.caption, "GO!");
  EXPECT_EQ(cw.w.state.Score, 0);
}

// A loop woken only every 200 ms (a starved machine): were late tickers fired
// in table order, tmrTime would tick again before the tmrEnd that the clock's
// 0 enabled, the clock would go to -1 and the game could no longer end by time.
TEST(Invariants, HoldWhenTheLoopWakesOnlyEvery200Ms) {
  CheckedWindow cw(1);
  for (int wake = 0; wake < 1200 && !cw.failed(); ++wake) cw.wakeLateAt(cw.w.tickers.now() + 200);
  EXPECT_EQ(cw.failure(), "");
}

}  // namespace
}  // namespace gulpo
