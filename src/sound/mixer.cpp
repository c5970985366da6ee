/*
 * Keeps kVoices voices, each a bank sound and its start sample; start() claims a voice, and
 * render() adds each voice's overlap with the next block into zeroed output, then advances
 * position_.
 */
#include "sound/mixer.h"

#include <algorithm>

namespace gulpo::sound {

void Mixer::start(Cue cue, int64_t at) {
  at = std::max(at, position_);
  // A voice that has finished is free; else the one that started first gives way.
  Voice* chosen = &voices_[0];
  for (Voice& voice : voices_) {
    // An unused voice has no samples, so end() is 0 and it counts as finished.
    if (voice.end() <= position_) {
      chosen = &voice;
      break;
    }
    if (voice.start < chosen->start) chosen = &voice;
  }
  *chosen = {&bank_.samples(cue), at};
}

void Mixer::render(int16_t* out, int count) {
  std::fill(out, out + count, int16_t{0});
  const int64_t last = position_ + count;
  for (const Voice& voice : voices_) {
    // The voice's part inside this block; empty when it ended before the block or starts after it.
    const int64_t from = std::max(voice.start, position_);
    const int64_t to = std::min(voice.end(), last);
    for (int64_t at = from; at < to; ++at) {
      int16_t& sample = out[at - position_];
      sample = static_cast<int16_t>(sample + (*voice.samples)[static_cast<size_t>(at - voice.start)]);
    }
  }
  position_ = last;
}

int64_t Mixer::silentFrom() const {
  int64_t end = 0;
  for (const Voice& voice : voices_) end = std::max(end, voice.end());
  return end;
}

void Mixer::reset() {
  voices_ = {};
  position_ = 0;
}

}  // namespace gulpo::sound
