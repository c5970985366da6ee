// What the window frmGulpo holds and its handlers read and write: the state
// record, the controls, the tickers, the random source, whether the program
// has ended, and where the actors' tile questions are answered. Every handler
// takes this record and nothing more; the window object that routes events to
// the handlers (app/frm_gulpo.h) owns it.
#pragma once

#include "board/tile_questions.h"
#include "game/game_state.h"
#include "game/random_source.h"
#include "game/tickers.h"
#include "ui/layout.h"

namespace gulpo {

class WindowRecord {
 public:
  WindowRecord(const TickerIntervals& intervals, const TileQuestions& tileQuestions)
      : tickers(intervals), tiles(tileQuestions) {}

  GameState state;
  Controls ui = initialLayout();
  TickerFacility tickers;
  RandomSource random;
  // The fixed tiles, as the movers and the ghouls ask about them.
  const TileQuestions& tiles;

  // Enables or disables a ticker, as the handlers do (pctBox is ui.pctBox.enabled).
  void enable(Ticker ticker) { tickers.enable(ticker); }
  void disable(Ticker ticker) { tickers.disable(ticker); }
  bool enabled(Ticker ticker) const { return tickers.enabled(ticker); }

  // Ends the program at once: no handler runs after this.
  void endProgram() { ended_ = true; }
  bool ended() const { return ended_; }

 private:
  bool ended_ = false;
};

}  // namespace gulpo
