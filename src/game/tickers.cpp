#include "game/tickers.h"

#include <algorithm>

namespace gulpo {

namespace {

// In firing order, the ghouls' movers by their names tmr1...
constexpr auto kNames = [] {
  std::array<std::string_view, kTickerCount> names{};
  names[static_cast<size_t>(Ticker::tmrStart)] = "tmrStart";
  names[static_cast<size_t>(Ticker::tmrTime)] = "tmrTime";
  names[static_cast<size_t>(Ticker::tmrEnd)] = "tmrEnd";
  for (int n = 1; n <= kGhoulCount; ++n) {
    names[static_cast<size_t>(ghoulTicker(n))] = kGhoulNames<"tmr">[static_cast<size_t>(n - 1)];
  }
  names[static_cast<size_t>(Ticker::tmrLeftRight)] = "tmrLeftRight";
  names[static_cast<size_t>(Ticker::tmrUpDown)] = "tmrUpDown";
  names[static_cast<size_t>(Ticker::tmrBouche)] = "tmrBouche";
  return names;
}();
static_assert(std::none_of(kNames.begin(), kNames.end(), [](std::string_view n) { return n.empty(); }),
              "every ticker has a name");

// Time never runs below 0.
int64_t floorToBase(int64_t t) { return t / TickerFacility::kBaseTick * TickerFacility::kBaseTick; }

// A ticker due between base ticks fires at the next base tick.
int64_t ceilToBase(int64_t t) { return floorToBase(t + TickerFacility::kBaseTick - 1); }

}  // namespace

std::string_view tickerName(Ticker ticker) { return kNames[static_cast<size_t>(ticker)]; }

TickerFacility::TickerFacility(const TickerIntervals& declared) {
  for (size_t i = 0; i < kTickerCount; ++i) slots_[i].period = std::max(declared[i], kBaseTick);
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

bool TickerFacility::lateWakeSkipsTicks(int64_t until) const {
  const int64_t next = nextBaseTick();
  return next >= 0 && next < floorToBase(until);
}

void TickerFacility::fireBaseTick(int64_t base, TickSink& sink) {
  now_ = base;
  // Each due ticker fires once, in the order in which the tickers fell due,
  // those that fell due at the same base tick in table order. On time that is
  // plain table order; after a late wake it lets the end sequence stop the
  // clock before the clock ticks again.
  std::array<size_t, kTickerCount> due{};
  size_t count = 0;
  for (size_t i = 0; i < kTickerCount; ++i) {
    if (slots_[i].enabled && slots_[i].due <= base) due[count++] = i;
  }
  const auto fellDueSooner = [&](size_t a, size_t b) { return ceilToBase(slots_[a].due) < ceilToBase(slots_[b].due); };
  // On time they are in order already, and a sort would take a buffer from the heap.
  if (!std::is_sorted(due.begin(), due.begin() + count, fellDueSooner)) {
    std::stable_sort(due.begin(), due.begin() + count, fellDueSooner);
  }
  for (size_t k = 0; k < count; ++k) {
    Slot& s = slots_[due[k]];
    // Asked afresh: an earlier handler may have disabled it (and a ticker
    // enabled again since is due only after this base tick).
    if (!s.enabled || s.due > base || sink.stopped()) continue;
    s.due = base + s.period;
    sink.tick(static_cast<Ticker>(due[k]));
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
