#include "checked_window.h"

#include "invariants.h"

namespace gulpo {

void CheckedWindow::runTo(int64_t until) {
  // Between base ticks nothing changes, so a check at each due base tick sees
  // every state the game passes through.
  for (int64_t base = w.tickers.nextBaseTick(); base >= 0 && base <= until && !w.ended();
       base = w.tickers.nextBaseTick()) {
    w.advance(base);
    check("base tick");
  }
  w.advance(until);
}

void CheckedWindow::wakeLateAt(int64_t until) {
  w.advance(until, CatchUp::LatestOnly);
  check("late wake");
}

void CheckedWindow::key(uint16_t code, bool shift, bool ctrl, bool alt) {
  const bool wasEnded = w.ended();
  const bool keyboardOn = w.ui.pctBox.enabled;
  w.key({code, shift, ctrl, alt});
  // Only Esc ends the program, and only while the keyboard is on.
  const bool shouldEnd = wasEnded || (code == kVkEscape && keyboardOn);
  if (w.ended() != shouldEnd && failure_.empty()) {
    failure_ = "at " + std::to_string(w.tickers.now()) + " ms: key " + std::to_string(code) +
               (shouldEnd ? " did not end the program" : " ended the program");
  }
  check("key " + std::to_string(code));
}

void CheckedWindow::close() {
  w.close();
  if (!w.ended() && failure_.empty()) failure_ = "at " + std::to_string(w.tickers.now()) + " ms: close did not end it";
  check("close");
}

void CheckedWindow::check(std::string_view after) {
  if (observer) observer(w);
  if (!failure_.empty()) return;  // the first failure is the one worth reading
  const std::vector<std::string> broken = brokenInvariants(w);
  if (broken.empty()) return;
  failure_ = "at " + std::to_string(w.tickers.now()) + " ms, after " + std::string(after) + ":";
  for (const std::string& b : broken) failure_ += "\n  " + b;
}

}  // namespace gulpo
