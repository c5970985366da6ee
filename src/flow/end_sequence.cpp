#include "flow/end_sequence.h"

#include "app/frm_gulpo.h"

namespace gulpo {

namespace {
constexpr int kRefillAt = 20;  // dots back 1 s into the sequence
constexpr int kReadyAt = 50;   // "Ready?" after 2.5 s
}  // namespace

void LoseLife(FrmGulpo& w) {
  GameState& s = w.state;
  s.CatchArmed = 0;  // no second life lost before the next countdown
  s.EndCount = 0;
  s.Lives -= 1;
  // Still hidden: the first tick of the end sequence shows it.
  w.ui.lblStart.caption = "OUCH!";
  // Lives are taken from the right.
  if (s.Lives == 2) {
    w.ui.imgVie3.visible = false;
  } else if (s.Lives == 1) {
    w.ui.imgVie2.visible = false;
  } else if (s.Lives == 0) {
    w.ui.imgVie1.visible = false;
  }
  w.enable(Ticker::tmrEnd);
}

// Every step but the last runs at each of the 50 ticks: the outcome is decided
// afresh and play is frozen again each time.
void tmrEndTick(FrmGulpo& w) {
  GameState& s = w.state;
  Controls& ui = w.ui;
  s.EndCount += 1;

  w.disable(Ticker::tmrBouche);
  w.disable(Ticker::tmrLeftRight);
  w.disable(Ticker::tmrUpDown);
  ui.pctBox.enabled = false;

  ui.lblStart.visible = true;
  // A win outranks a loss, even one by time in the same moment.
  if (s.Score == kWinningScore) {
    ui.lblStart.caption = "WON!";
    s.Lives = kLivesPerGame;
  } else if (s.TimeLeft == 0 || s.Lives == 0) {
    ui.lblStart.caption = "LOST!";
    if (s.TimeLeft == 0) ui.lblTimer.visible = true;
  }  // else it reads "OUCH!" from LoseLife

  w.disable(Ticker::tmrTime);
  w.disable(Ticker::tmr1);
  w.disable(Ticker::tmr2);
  w.disable(Ticker::tmr3);
  w.disable(Ticker::tmr4);

  for (int n = 1; n <= 4; ++n) ui.ghoul(n).left = kGhoulStart[static_cast<size_t>(n - 1)].left;
  for (int n = 1; n <= 4; ++n) ui.ghoul(n).top = kGhoulStart[static_cast<size_t>(n - 1)].top;
  ui.imgGulpo.top = kPlayerStart.top;
  ui.imgGulpo.left = kPlayerStart.left;
  copyPicture(ui.imgGulpo, ui.imgRightOff);

  // Keeps a countdown that is still running (play ended during "GO!") from
  // reaching its steps before this sequence hands over.
  s.StartCount = 0;

  if (s.EndCount == kRefillAt) {
    if (s.Lives == 0 || s.TimeLeft == 0 || s.Score == kWinningScore) {
      for (Image& dot : ui.dots) dot.visible = true;
    }
  } else if (s.EndCount == kReadyAt) {
    ui.lblStart.caption = "Ready?";
    w.enable(Ticker::tmrStart);
    w.disable(Ticker::tmrEnd);
  }
}

}  // namespace gulpo
