// The pitch of a stretch of samples, from how often the wave crosses zero:
// enough to tell a rising sound from a falling one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/sound_bank.h"

namespace gulpo::sound {

inline double pitchHz(const std::vector<int16_t>& samples, size_t from, size_t to) {
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  return crossings / 2.0 * kSampleRate / static_cast<double>(to - from);
}

// The pitch of the first and of the last fifth of a sound.
inline double startPitch(const std::vector<int16_t>& s) { return pitchHz(s, 0, s.size() / 5); }
inline double endPitch(const std::vector<int16_t>& s) { return pitchHz(s, s.size() * 4 / 5, s.size()); }

}  // namespace gulpo::sound
