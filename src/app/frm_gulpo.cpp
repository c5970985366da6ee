#include "app/frm_gulpo.h"

#include "app/ticker_intervals.h"
#include "flow/countdown.h"
#include "flow/end_sequence.h"
#include "flow/game_clock.h"
#include "ghouls/ghoul_tick.h"
#include "player/mouth.h"
#include "player/movers.h"
#include "player/steering.h"

namespace gulpo {

FrmGulpo::FrmGulpo(uint64_t clockSeed, const TileQuestions& tileQuestions)
    : WindowRecord(kTickerIntervals, tileQuestions) {
  enable(Ticker::tmrStart);  // the only ticker enabled when the window opens
  random.seed(clockSeed);
  load();
}

// The load handler: runs once, before the window is first shown. The random
// source is already seeded, in the game from the time of day, so that every
// run draws different headings.
void FrmGulpo::load() {
  state.MouthCount = -1;  // so that the first mouth tick closes the mouth
  state.StartCount = 0;
  state.Lives = kLivesPerGame;
  copyPicture(ui.imgVie1, ui.imgRightOn);
  copyPicture(ui.imgVie2, ui.imgRightOn);
  copyPicture(ui.imgVie3, ui.imgRightOn);
  copyPicture(ui.imgWall(kLeftPortal), ui.imgWall(0));
  copyPicture(ui.imgWall(kRightPortal), ui.imgWall(0));
  copyPicture(ui.imgGulpo, ui.imgRightOff);
  for (int i = 1; i <= kLastDecorative; ++i) copyPicture(ui.imgWall(i), ui.imgWall(0));
  for (int i = 1; i < kDots; ++i) copyPicture(ui.imgDot(i), ui.imgDot(0));
}

void FrmGulpo::advance(int64_t until, CatchUp mode) { tickers.advance(until, *this, mode); }

void FrmGulpo::key(KeyPress press) {
  if (ended() || !ui.pctBox.enabled) return;
  pctBoxKeyDown(*this, press.code, press.shift, press.ctrl, press.alt);
}

void FrmGulpo::tick(Ticker ticker) {
  if (const int ghoul = ghoulOf(ticker)) {  // tmr1...
    ghoulTick(*this, ghoul);
    return;
  }
  switch (ticker) {
    case Ticker::tmrStart: tmrStartTick(*this); break;
    case Ticker::tmrTime: tmrTimeTick(*this); break;
    case Ticker::tmrEnd: tmrEndTick(*this); break;
    case Ticker::tmrLeftRight: tmrLeftRightTick(*this); break;
    case Ticker::tmrUpDown: tmrUpDownTick(*this); break;
    case Ticker::tmrBouche: tmrBoucheTick(*this); break;
    default: break;  // a ghoul's mover, above
  }
}

}  // namespace gulpo
