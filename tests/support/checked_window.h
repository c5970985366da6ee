// A window driven as the game's event loop drives it, with the invariants
// checked after every base tick, every key and every close.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/frm_gulpo.h"

namespace gulpo {

class CheckedWindow {
 public:
  explicit CheckedWindow(uint64_t seed) : w(seed) { check(); }

  FrmGulpo w;
  // Called after every check, to follow the game as it passes each state.
  std::function<void(const FrmGulpo&)> observer;

  // Advances to `until`, stopping at every base tick on the way to check.
  void runTo(int64_t until);
  // A late wake, as after the process was stopped and continued: each due
  // ticker fires once at the latest base tick, missed periods are dropped.
  void wakeLateAt(int64_t until);
  void key(uint16_t code, bool shift = false, bool ctrl = false, bool alt = false);
  void close();

  // The first check that found broken invariants, with its time and what
  // happened just before, or "" while every check passed.
  const std::string& failure() const { return failure_; }
  bool failed() const { return !failure_.empty(); }

 private:
  void check(std::string_view after = "start");

  std::string failure_;
};

}  // namespace gulpo
