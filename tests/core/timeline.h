// A window on a virtual clock, for tests that read as timelines: advance,
// press, expect.
#pragma once

#include <cstdint>

#include "app/frm_gulpo.h"

namespace gulpo::test {

inline constexpr int64_t kGoTime = 2000;  // "GO!" on the 40th countdown tick

struct Timeline {
  FrmGulpo w{1};

  void runTo(int64_t t) { w.advance(t); }
  void run(int64_t ms) { w.advance(w.tickers.now() + ms); }
  void press(uint16_t code) { w.key({code}); }
  // n ticks of the 10 ms tickers.
  void ticks(int n) { run(10 * static_cast<int64_t>(n)); }

  Image& player() { return w.ui.imgGulpo; }
  GameState& s() { return w.state; }
  bool on(Ticker t) const { return w.enabled(t); }
};

}  // namespace gulpo::test
