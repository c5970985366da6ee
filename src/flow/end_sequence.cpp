#include "flow/end_sequence.h"

#include "board/maze.h"
#include "flow/game_over.h"
#include "flow/play.h"
#include "window/window_record.h"

namespace gulpo {

namespace {

void showOutcome(WindowRecord& w) {
  GameState& s = w.state;
  Controls& ui = w.ui;
  ui.lblStart.visible = true;
  // A win outranks a loss, even one by time in the same moment.
  if (gameWon(s)) {
    ui.lblStart.caption = "WON!";
    s.Lives = kLivesPerGame;
  } else if (gameLost(s)) {
    ui.lblStart.caption = "LOST!";
    if (s.TimeLeft == 0) ui.lblTimer.visible = true;
  }  // else it reads "OUCH!" from LoseLife
}

void putActorsBack(Controls& ui) {
  for (int n = 1; n <= kGhoulCount; ++n) ui.ghoul(n).left = kGhoulStart[static_cast<size_t>(n - 1)].left;
  for (int n = 1; n <= kGhoulCount; ++n) ui.ghoul(n).top = kGhoulStart[static_cast<size_t>(n - 1)].top;
  ui.imgGulpo.top = kPlayerStart.top;
  ui.imgGulpo.left = kPlayerStart.left;
  copyPicture(ui.imgGulpo, ui.imgRightOff);
}

}  // namespace

void startEndSequence(WindowRecord& w) {
  w.state.EndCount = 0;
  w.enable(Ticker::tmrEnd);
}

void LoseLife(WindowRecord& w) {
  GameState& s = w.state;
  s.CatchArmed = 0;  // no second life lost before the next countdown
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
  startEndSequence(w);
}

// Every step but the last runs at each of the 50 ticks: the outcome is decided
// afresh and play is frozen again each time.
void tmrEndTick(WindowRecord& w) {
  GameState& s = w.state;
  s.EndCount += 1;
  freezePlay(w);
  showOutcome(w);
  putActorsBack(w.ui);

  // Keeps a countdown that is still running (play ended during "GO!") from
  // reaching its steps before this sequence hands over.
  s.StartCount = 0;

  if (s.EndCount == kRefillAt) {
    if (gameOver(s)) {
      for (Image& dot : w.ui.editDots()) dot.visible = true;
    }
  } else if (s.EndCount == kReadyAt) {
    w.ui.lblStart.caption = "Ready?";
    w.enable(Ticker::tmrStart);
    w.disable(Ticker::tmrEnd);
  }
}

}  // namespace gulpo
