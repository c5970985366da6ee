// All that an event loop needs of the game, and all it may touch: the front
// end's real-time loop drives the game through this alone, and so does the
// benchmark that watches that loop. Time is whole virtual milliseconds from
// the window opening; the loop maps its own clock onto them.
#pragma once

#include <cstdint>

#include "game/tickers.h"
#include "game/virtual_keys.h"
#include "ui/layout.h"

namespace gulpo {

class LoopInterface {
 public:
  // The base tick (virtual ms) at which the next ticker is due, or -1 while
  // none is enabled: nothing changes before then unless an input arrives.
  virtual int64_t nextDue() const = 0;
  // Moves the game's clock forward to `until`, firing the tickers due on the
  // way (every base tick, or only the latest after a late wake).
  virtual void advance(int64_t until, CatchUp mode) = 0;
  // A key pressed while the window is active, at the time last advanced to.
  virtual void key(KeyPress press) = 0;
  // The window's close box.
  virtual void close() = 0;
  // Whether the program has ended (Esc or the close box): the loop stops.
  virtual bool ended() const = 0;

  // What there is to draw. Read only: drawing never changes the game.
  virtual const Controls& controls() const = 0;
  // The tickers' schedule, for a watcher that wants more than nextDue().
  virtual const TickerFacility& schedule() const = 0;

 protected:
  ~LoopInterface() = default;
};

}  // namespace gulpo
