#include "flow/play.h"

#include "game/window_record.h"

namespace gulpo {

void setPlayGoing(WindowRecord& w) {
  w.ui.pctBox.enabled = true;
  w.enable(Ticker::tmr1);
  w.enable(Ticker::tmr2);
  w.enable(Ticker::tmr3);
  w.enable(Ticker::tmr4);
  w.enable(Ticker::tmrBouche);
  w.enable(Ticker::tmrLeftRight);
  w.state.Direction = kRight;
  w.enable(Ticker::tmrTime);
}

void freezePlay(WindowRecord& w) {
  w.disable(Ticker::tmrBouche);
  w.disable(Ticker::tmrLeftRight);
  w.disable(Ticker::tmrUpDown);
  w.ui.pctBox.enabled = false;
  w.disable(Ticker::tmrTime);
  w.disable(Ticker::tmr1);
  w.disable(Ticker::tmr2);
  w.disable(Ticker::tmr3);
  w.disable(Ticker::tmr4);
}

}  // namespace gulpo
