/*
 * Tests TickerFacility, which keeps a virtual millisecond clock and, on each advance, fires the
 * enabled tickers of kTickerIntervals at 10 ms base ticks into a TickSink. A ticker falls due one
 * period after it is enabled and fires at the first base tick at or after that time. Tickers due
 * at one base tick fire in table order, but a late wake fires them by due time. The Recorder sink
 * logs each tick with the clock's time and can run a hook inside the handler.
 */
#include "game/tickers.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "app/ticker_intervals.h"

namespace gulpo {
namespace {

// Records every tick with its time; a hook may act inside a handler.
struct Recorder final : TickSink {
  // Set by SetUp before any advance, since tick reads the clock through it.
  TickerFacility* facility = nullptr;
  std::vector<std::pair<int64_t, Ticker>> ticks;
  std::function<void(Ticker)> hook;
  bool stop = false;

  void tick(Ticker t) override {
    ticks.emplace_back(facility->now(), t);
    if (hook) hook(t);
  }
  bool stopped() const override { return stop; }

  std::vector<int64_t> timesOf(Ticker t) const {
    std::vector<int64_t> out;
    for (const auto& [time, which] : ticks) {
      if (which == t) out.push_back(time);
    }
    return out;
  }
};

struct TickersTest : ::testing::Test {
  TickerFacility f{kTickerIntervals};
  Recorder r;
  void SetUp() override { r.facility = &f; }
};

TEST_F(TickersTest, FirstTickComesOnePeriodAfterEnabling) {
  // Moves the clock to 3 with nothing enabled, so the enable below starts off the base-tick grid.
  f.advance(3, r);
  f.enable(Ticker::tmrTime);
  f.advance(1000, r);
  // Due at 203, so it fires at the next base tick, then every 200 ms from there.
  EXPECT_EQ(r.timesOf(Ticker::tmrTime), (std::vector<int64_t>{210, 410, 610, 810}));
}

TEST_F(TickersTest, OneMillisecondIntervalFiresEveryTenMilliseconds) {
  f.enable(Ticker::tmr1);
  f.advance(50, r);
  EXPECT_EQ(r.timesOf(Ticker::tmr1), (std::vector<int64_t>{10, 20, 30, 40, 50}));
}

TEST_F(TickersTest, EnablingAnEnabledTickerKeepsItsSchedule) {
  // tmrEnd, due every 50 ms, is enabled again at each base tick from 10 to 40, yet its first tick
  // still lands at 50, not 50 ms after the last enable.
  f.enable(Ticker::tmrEnd);
  for (int t = 10; t <= 40; t += 10) {
    f.advance(t, r);
    f.enable(Ticker::tmrEnd);
  }
  f.advance(100, r);
  EXPECT_EQ(r.timesOf(Ticker::tmrEnd), (std::vector<int64_t>{50, 100}));
}

TEST_F(TickersTest, DisabledEarlierInTheSameBaseTickDoesNotFire) {
  f.enable(Ticker::tmrStart);
  f.enable(Ticker::tmrBouche);
  // tmrStart comes before tmrBouche in table order, so at 50 its handler disables tmrBouche before
  // tmrBouche's turn in the same base tick.
  r.hook = [&](Ticker t) {
    if (t == Ticker::tmrStart) f.disable(Ticker::tmrBouche);
  };
  f.advance(50, r);
  EXPECT_EQ(r.timesOf(Ticker::tmrBouche), (std::vector<int64_t>{10, 20, 30, 40}));
}

TEST_F(TickersTest, DueTickersFireInTableOrder) {
  for (Ticker t : {Ticker::tmrBouche, ghoulTicker(3), Ticker::tmrStart, Ticker::tmrLeftRight, Ticker::tmrEnd})
    f.enable(t);
  f.advance(50, r);
  std::vector<Ticker> at50;
  for (const auto& [time, which] : r.ticks) {
    if (time == 50) at50.push_back(which);
  }
  EXPECT_EQ(at50, (std::vector<Ticker>{Ticker::tmrStart, Ticker::tmrEnd, ghoulTicker(3), Ticker::tmrLeftRight,
                                       Ticker::tmrBouche}));
}

TEST_F(TickersTest, ReenabledTickerStartsAFreshSchedule) {
  f.enable(Ticker::tmrStart);
  f.advance(70, r);
  f.disable(Ticker::tmrStart);
  f.enable(Ticker::tmrStart);  // disabled and enabled at 70: due at 120
  f.advance(170, r);
  EXPECT_EQ(r.timesOf(Ticker::tmrStart), (std::vector<int64_t>{50, 120, 170}));
}

TEST_F(TickersTest, LateWakeFiresEachDueTickerOnceAndDropsMissedPeriods) {
  f.enable(Ticker::tmrLeftRight);
  f.enable(Ticker::tmrTime);
  f.advance(10, r, CatchUp::LatestOnly);
  // LatestOnly fires each due ticker once at the wake's base tick 2010, and the next due time
  // counts from there: 2010 + 200 = 2210.
  f.advance(2017, r, CatchUp::LatestOnly);  // a 2 s stall
  EXPECT_EQ(r.timesOf(Ticker::tmrLeftRight), (std::vector<int64_t>{10, 2010}));
  EXPECT_EQ(r.timesOf(Ticker::tmrTime), (std::vector<int64_t>{2010}));
  EXPECT_EQ(f.due(Ticker::tmrTime), 2210);
  f.advance(2020, r, CatchUp::LatestOnly);
  EXPECT_EQ(r.timesOf(Ticker::tmrLeftRight), (std::vector<int64_t>{10, 2010, 2020}));
}

TEST_F(TickersTest, LateTickersFireInTheOrderTheyFellDue) {
  f.enable(Ticker::tmrTime);  // due 200
  f.advance(160, r, CatchUp::LatestOnly);
  f.enable(Ticker::tmrEnd);  // due 210
  f.advance(205, r, CatchUp::LatestOnly);
  // tmrEnd fell due at 210 and tmrTime at 400, so by due time tmrEnd goes first even though table
  // order would put tmrTime first.
  f.advance(400, r, CatchUp::LatestOnly);  // late: tmrEnd (due 210) before tmrTime (due 400)
  std::vector<Ticker> order;
  for (const auto& [time, which] : r.ticks) order.push_back(which);
  EXPECT_EQ(order, (std::vector<Ticker>{Ticker::tmrTime, Ticker::tmrEnd, Ticker::tmrTime}));
}

// A wake up to the due tick's own base tick delivers it as a plain run
// would; only one past it skips it.
TEST_F(TickersTest, ALateWakeSkipsTicksOnlyPastTheNextDueBaseTick) {
  EXPECT_FALSE(f.lateWakeSkipsTicks(5000));  // nothing enabled
  f.enable(Ticker::tmrTime);                 // due 200
  // Waking at 199 or 209 gives false, and 210 gives true, the first wake that reaches a base tick
  // past the one where tmrTime is due.
  for (const auto& [until, skips] : std::vector<std::pair<int64_t, bool>>{{199, false}, {209, false}, {210, true}}) {
    EXPECT_EQ(f.lateWakeSkipsTicks(until), skips) << until;
  }
}

TEST_F(TickersTest, NothingFiresOnceStopped) {
  f.enable(Ticker::tmr1);
  // The hook stops the sink at the first tick, so nothing else fires, yet the clock still moves to
  // the requested 100.
  r.hook = [&](Ticker) { r.stop = true; };
  f.advance(100, r);
  EXPECT_EQ(r.ticks.size(), 1u);
  EXPECT_EQ(f.now(), 100);
}

TEST_F(TickersTest, NextBaseTickRoundsUpToTheBaseTick) {
  // -1 while no ticker is enabled. Below, tmrStart enabled at 5 is due at 55, which rounds up to
  // the base tick 60.
  EXPECT_EQ(f.nextBaseTick(), -1);
  f.advance(5, r);
  f.enable(Ticker::tmrStart);
  EXPECT_EQ(f.nextBaseTick(), 60);
}

}  // namespace
}  // namespace gulpo
