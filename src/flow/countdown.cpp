#include "flow/countdown.h"

#include <string>

#include "flow/game_over.h"
#include "flow/play.h"
#include "window/window_record.h"

namespace gulpo {

namespace {

void showSet(WindowRecord& w) {
  GameState& s = w.state;
  w.ui.lblTimer.visible = false;
  w.ui.lblStart.caption = "Set...";
  if (gameOver(s)) {
    s.TimeLeft = kClockUnits;
    s.Score = 0;
    s.Lives = kLivesPerGame;
  }
  w.ui.lblTime.caption = std::to_string(s.TimeLeft);
  w.ui.lblScore.caption = std::to_string(s.Score);
  if (s.Lives == kLivesPerGame) {
    w.ui.imgVie3.visible = true;
    w.ui.imgVie2.visible = true;
    w.ui.imgVie1.visible = true;
  }
  // Only the hidden "Time Elapsed" label turns green here; the clock readout
  // keeps whatever colour the last game left it.
  w.ui.lblTimer.color = kGreen;
}

void showGo(WindowRecord& w) {
  w.ui.lblStart.caption = "GO!";
  setPlayGoing(w);
}

}  // namespace

void tmrStartTick(WindowRecord& w) {
  w.state.CatchArmed = 1;
  w.state.StartCount += 1;
  switch (w.state.StartCount) {
    case kSetAt: showSet(w); break;
    case kGoAt: showGo(w); break;
    case kHideAt:
      w.ui.lblStart.visible = false;
      w.disable(Ticker::tmrStart);
      break;
    default: break;
  }
}

}  // namespace gulpo
