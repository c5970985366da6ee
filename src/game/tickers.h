// The ticker facility: periodic tickers (ten with four ghouls) on a clock of whole milliseconds.
// The scenario runner and the tests drive it with virtual time, the game with
// the real clock; both go through advance(), so there is one implementation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/ghoul_count.h"

namespace gulpo {

// In firing order: tickers due at the same base tick fire in this order.
// The names are the window's own; each ticker drives one tick handler.
enum class Ticker : uint8_t {
  tmrStart,                           // the start countdown: "Ready?", "Set...", "GO!"
  tmrTime,                            // the game clock, one unit a tick
  tmrEnd,                             // the end sequence after a catch, a win or the clock at 0
  tmr1,                               // ghoul 1's mover, then ghoul 2's (tmr2) and so on, one for each ghoul
  tmrLeftRight = tmr1 + kGhoulCount,  // the player's horizontal mover
  tmrUpDown,                          // the player's vertical mover
  tmrBouche,                          // the mouth animation ("bouche": mouth)
};
inline constexpr int kTickerCount = static_cast<int>(Ticker::tmrBouche) + 1;

// Ghoul n's mover, tmr<n>, for n from 1 to kGhoulCount.
constexpr Ticker ghoulTicker(int number) { return static_cast<Ticker>(static_cast<int>(Ticker::tmr1) + number - 1); }

// The number of the ghoul a ticker moves, from 1, or 0 for the other tickers.
constexpr int ghoulOf(Ticker ticker) {
  const int n = static_cast<int>(ticker) - static_cast<int>(Ticker::tmr1) + 1;
  return n >= 1 && n <= kGhoulCount ? n : 0;
}

// Each ghoul's mover, ghoul 1 first.
inline constexpr auto kGhoulTickers = [] {
  std::array<Ticker, kGhoulCount> tickers{};
  for (int n = 1; n <= kGhoulCount; ++n) tickers[static_cast<size_t>(n - 1)] = ghoulTicker(n);
  return tickers;
}();

std::string_view tickerName(Ticker ticker);

// Receives the ticks. stopped() is asked before every tick: once it is true
// (the program has ended) nothing fires any more.
class TickSink {
 public:
  virtual void tick(Ticker ticker) = 0;
  virtual bool stopped() const = 0;

 protected:
  ~TickSink() = default;
};

enum class CatchUp : uint8_t {
  EveryBaseTick,  // deliver every base tick on the way (the scenario runner is never late)
  LatestOnly,     // a late wake fires each due ticker once, at the latest base tick
};

// The interval each ticker declares, in ms, in firing order.
using TickerIntervals = std::array<int64_t, kTickerCount>;

class TickerFacility {
 public:
  static constexpr int64_t kBaseTick = 10;  // ms; no ticker fires more often than this

  // Each ticker fires every declared interval, but never more often than
  // once per base tick.
  explicit TickerFacility(const TickerIntervals& declared);

  // The current time, in ms.
  int64_t now() const { return now_; }

  // Enabling a disabled ticker schedules its first tick one period from now;
  // enabling an enabled one leaves its schedule alone.
  void enable(Ticker ticker);
  // Stops it at once: no tick is delivered after this, even one already due.
  void disable(Ticker ticker);
  void setEnabled(Ticker ticker, bool enabled) { enabled ? enable(ticker) : disable(ticker); }
  bool enabled(Ticker ticker) const { return slot(ticker).enabled; }

  int64_t period(Ticker ticker) const { return slot(ticker).period; }
  // When it fires next; meaningful only while it is enabled.
  int64_t due(Ticker ticker) const { return slot(ticker).due; }

  // The earliest base tick at which an enabled ticker is due, or -1 if none is.
  int64_t nextBaseTick() const;
  // Whether a CatchUp::LatestOnly advance to `until` passes over a base tick
  // at which a ticker is due: only then does it differ from delivering every
  // base tick.
  bool lateWakeSkipsTicks(int64_t until) const;

  // Moves time forward to `until` (never back), firing the due tickers at base
  // ticks (multiples of 10 ms) on the way, each given its next due time
  // base tick + period before its handler runs.
  void advance(int64_t until, TickSink& sink, CatchUp mode = CatchUp::EveryBaseTick);

 private:
  struct Slot {
    int64_t period = 0;
    int64_t due = 0;
    bool enabled = false;
  };
  Slot& slot(Ticker t) { return slots_[static_cast<size_t>(t)]; }
  const Slot& slot(Ticker t) const { return slots_[static_cast<size_t>(t)]; }
  void fireBaseTick(int64_t base, TickSink& sink);

  std::array<Slot, kTickerCount> slots_;
  int64_t now_ = 0;
};

}  // namespace gulpo
