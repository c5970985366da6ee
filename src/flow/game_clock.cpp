#include "flow/game_clock.h"

#include <string>

#include "flow/end_sequence.h"
#include "window/window_record.h"

namespace gulpo {

namespace {
constexpr int kOrangeAt = 500;  // half the clock gone
constexpr int kRedAt = 100;     // the last 20 seconds
}  // namespace

void tmrTimeTick(WindowRecord& w) {
  GameState& s = w.state;
  s.TimeLeft -= 1;
  w.ui.lblTime.caption = std::to_string(s.TimeLeft);
  if (s.TimeLeft == 0) {
    startEndSequence(w);
    w.ui.lblTime.color = kGreen;  // the colour the readout had when the window opened
  }
  // The colour is set on the one tick that reaches the mark and never reset
  // by a new game, so a game can start in the colour the last one ended in.
  if (s.TimeLeft == kOrangeAt) {
    w.ui.lblTime.color = kOrange;
  } else if (s.TimeLeft == kRedAt) {
    w.ui.lblTime.color = kRed;
  }
}

}  // namespace gulpo
