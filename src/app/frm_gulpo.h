// The window frmGulpo as its event loop sees it: it owns the window's record
// (window/window_record.h), runs the load handler when it is created, and
// routes each event to its handler: a tick to the tick handler of its ticker,
// a key to the key-down handler of pctBox while pctBox is enabled, the close
// box to the end of the program.
#pragma once

#include <cstdint>

#include "app/loop_interface.h"
#include "board/tile_grid.h"
#include "window/window_record.h"

namespace gulpo {

class FrmGulpo final : public WindowRecord, public LoopInterface, private TickSink {
 public:
  // Creates the window at time 0, every control as laid out, only tmrStart
  // enabled, and runs the load handler, which seeds the random source with
  // clockSeed (the game passes the time of day, the runner its own seed).
  // The tile questions go to the tile grid unless a test gives its own.
  explicit FrmGulpo(uint64_t clockSeed, const TileQuestions& tileQuestions = tileGrid());

  // LoopInterface. After the program has ended time still passes, but no
  // tick fires and no key or close reaches a handler.
  int64_t nextDue() const override { return tickers.nextBaseTick(); }
  void advance(int64_t until, CatchUp mode = CatchUp::EveryBaseTick) override;
  void key(KeyPress press) override;
  void close() override { endProgram(); }
  bool ended() const override { return WindowRecord::ended(); }
  const Controls& controls() const override { return ui; }
  const TickerFacility& schedule() const override { return tickers; }

 private:
  void load();

  // TickSink
  void tick(Ticker ticker) override;
  bool stopped() const override { return ended(); }
};

}  // namespace gulpo
