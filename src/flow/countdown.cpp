#include "flow/countdown.h"

#include <string>

#include "game/window_record.h"

namespace gulpo {

namespace {

constexpr int kSetAt = 20;  // ticks of 50 ms: "Set..." 1 s after "Ready?"
constexpr int kGoAt = 40;   // "GO!" another second later
constexpr int kHideAt = 60; // "GO!" stays up for the first second of play

void showSet(WindowRecord& w) {
  GameState& s = w.state;
  w.ui.lblTimer.visible = false;
  w.ui.lblStart.caption = "Set...";
  if (s.TimeLeft == 0 || s.Score == kWinningScore || s.Lives == 0) {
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
  w.ui.pctBox.enabled = true;
  w.enable(Ticker::tmr1);
  w.enable(Ticker::tmr2);
  w.enable(Ticker::tmr3);
  w.enable(Ticker::tmr4);
  w.enable(Ticker::tmrBouche);
  w.enable(Ticker::tmrLeftRight);
  w.state.Direction = kRight;  // the player sets off to the right by itself
  w.enable(Ticker::tmrTime);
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
