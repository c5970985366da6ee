// Which sounds a step of the game calls for, found by comparing what the
// window shows after the step with what it showed before: the banner of
// lblStart as it appears, the score as it grows, the clock readout's colour.
// A key press is never a cue; only what it leads to in the game is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "sound/cue.h"
#include "ui/layout.h"

namespace gulpo::sound {

// A cue and how long after the step it sounds: several dots eaten in one
// step (only after a late wake) are heard one after the other, not as one.
struct Cued {
  Cue cue = Cue::Ready;
  int delayMs = 0;
};

// The cues of one step, in the order they sound.
struct CueList {
  static constexpr int kCapacity = 8;
  std::array<Cued, kCapacity> cues{};
  int count = 0;
  const Cued* begin() const { return cues.data(); }
  const Cued* end() const { return cues.data() + count; }
  void add(Cue cue, int delayMs = 0) {
    if (count < kCapacity) cues[static_cast<size_t>(count++)] = {cue, delayMs};
  }
};

// Blips of dots eaten in one step follow each other this far apart (ms):
// each blip is heard whole before the next.
inline constexpr int kBlipSpacingMs = 50;

class CueDetector {
 public:
  // The cues between the last state seen (before the first: nothing shown,
  // a score of 0, a green clock) and `now`; then `now` is the last seen.
  CueList observe(const Controls& now);

 private:
  std::string banner_;  // lblStart's caption while it is shown, else ""
  int64_t score_ = 0;
  Rgb clock_ = kGreen;
};

}  // namespace gulpo::sound
