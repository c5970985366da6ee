#include "app/tickers.h"

#include <algorithm>

namespace gulpo {

namespace {

// Declared intervals, in ms, in firing order. The ghoul tickers declare 1 ms
// but, like every ticker, fire at most once per base tick.
constexpr std::array<int64_t, kTickerCount> kDeclaredInterval{50, 200, 50, 1, 1, 1, 1, 10, 10, 10};

constexpr std::array<std::string_view, kTickerCount> kNames{
    "tmrStart", "tmrTime", "tmrEnd", "tmr1", "tmr2", "tmr3", "tmr4", "tmrLeftRight", "tmrUpDown", "tmrBouche"};

// Time never runs below 0.
int64_t floorToBase(int64_t t) { return t / TickerFacility::kBaseTick * TickerFacility::kBaseTick; }

// A ticker due between base ticks fires at the next base tick.
int64_t ceilToBase(int64_t t) { return floorToBase(t + TickerFacility::kBaseTick - 1); }

}  // namespace

std::string_view tickerName(Ticker ticker) { return kNames[static_cast<int>(ticker)]; }

TickerFacility::TickerFacility() {
  for (int i = 0; i < kTickerCount; ++i) slots_[i].period = std::max(kDeclaredInterval[i], kBaseTick);
}

void TickerFacility::enable(Ticker ticker) {
  Slot& s = slot(ticker);
  if (s.enabled) return;
  s.enabled = true;
  s.due = now_ + s.period;
}

void TickerFacility::disable(Ticker ticker) { slot(ticker).enabled = false; }

int64_t TickerFacility::nextBaseTick() const {
  int64_t next = -1;
  for (const Slot& s : slots_) {
    if (!s.enabled) continue;
    const int64_t base = ceilToBase(s.due);
    if (next < 0 || base < next) next = base;
  }
  return next;
}

void TickerFacility::fireBaseTick(int64_t base, TickSink& sink) {
  now_ = base;
  // Each due ticker fires once, in the order in which the tickers fell due,
  // those that fell due at the same base tick in table order. On time that is
  // plain table order; after a late wake it lets the end sequence stop the
  // clock before the clock ticks again. Asked afresh before every tick: an
  // earlier handler may have disabled a ticker, and one that has fired is due
  // again only after this base tick.
  for (;;) {
    int next = -1;
    int64_t nextFellDue = 0;
    for (int i = 0; i < kTickerCount; ++i) {
      const Slot& s = slots_[i];
      if (!s.enabled || s.due > base) continue;
      const int64_t fellDue = ceilToBase(s.due);
      if (next < 0 || fellDue < nextFellDue) {
        next = i;
        nextFellDue = fellDue;
      }
    }
    if (next < 0 || sink.stopped()) return;
    slots_[next].due = base + slots_[next].period;
    sink.tick(static_cast<Ticker>(next));
  }
}

void TickerFacility::advance(int64_t until, TickSink& sink, CatchUp mode) {
  if (until <= now_) return;
  if (mode == CatchUp::LatestOnly) {
    // Missed periods are dropped: every ticker due by the latest base tick
    // fires once there.
    const int64_t base = floorToBase(until);
    if (base > now_) fireBaseTick(base, sink);
  } else {
    // Every enabled ticker is due after now, so each step moves time forward.
    for (int64_t base = nextBaseTick(); base >= 0 && base <= until && !sink.stopped(); base = nextBaseTick()) {
      fireBaseTick(base, sink);
    }
  }
  now_ = until;
}

}  // namespace gulpo
