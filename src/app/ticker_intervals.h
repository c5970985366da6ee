// The intervals the window declares for its tickers, in ms, in firing order.
#pragma once

#include "game/tickers.h"
#include "ghouls/ghoul_tick.h"

namespace gulpo {

inline constexpr TickerIntervals kTickerIntervals{
    50,              // tmrStart: 20 ticks make the second between "Ready?", "Set..." and "GO!"
    200,             // tmrTime: one clock unit, so 1000 units give a game 200 s
    50,              // tmrEnd: 50 ticks make the 2.5 s of the end sequence
    kGhoulInterval,  // tmr1
    kGhoulInterval,  // tmr2
    kGhoulInterval,  // tmr3
    kGhoulInterval,  // tmr4
    10,              // tmrLeftRight: 10 twips per 10 ms, a tile in 0.3 s
    10,              // tmrUpDown: likewise
    10,              // tmrBouche: 20 ticks open, 20 closed, a bite every 0.4 s
};

}  // namespace gulpo
