/*
 * Switches play on and off by enabling or disabling the window's tickers and the keyboard box
 * pctBox. Here tmrUpDown is only ever stopped, never started.
 */
#include "flow/play.h"

#include "window/window_record.h"

namespace gulpo {

void setPlayGoing(WindowRecord& w) {
  w.ui.pctBox.enabled = true;
  for (Ticker ghoul : kGhoulTickers) w.enable(ghoul);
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
  for (Ticker ghoul : kGhoulTickers) w.disable(ghoul);
}

}  // namespace gulpo
