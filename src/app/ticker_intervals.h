// The intervals the window declares for its tickers, in ms, in firing order.
#pragma once

#include <algorithm>

#include "game/tickers.h"
#include "ghouls/ghoul_tick.h"

namespace gulpo {

inline constexpr TickerIntervals kTickerIntervals = [] {
  TickerIntervals ms{};
  ms[static_cast<size_t>(Ticker::tmrStart)] = 50;  // 20 ticks make the second between "Ready?", "Set..." and "GO!"
  ms[static_cast<size_t>(Ticker::tmrTime)] = 200;  // one clock unit, so 1000 units give a game 200 s
  ms[static_cast<size_t>(Ticker::tmrEnd)] = 50;    // 50 ticks make the 2.5 s of the end sequence
  for (Ticker ghoul : kGhoulTickers) ms[static_cast<size_t>(ghoul)] = kGhoulInterval;
  ms[static_cast<size_t>(Ticker::tmrLeftRight)] = 10;  // 10 twips per 10 ms, a tile in 0.3 s
  ms[static_cast<size_t>(Ticker::tmrUpDown)] = 10;     // likewise
  ms[static_cast<size_t>(Ticker::tmrBouche)] = 10;     // 20 ticks open, 20 closed, a bite every 0.4 s
  return ms;
}();
static_assert(std::find(kTickerIntervals.begin(), kTickerIntervals.end(), 0) == kTickerIntervals.end(),
              "every ticker has an interval");

}  // namespace gulpo
