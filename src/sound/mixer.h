// Mixes the sounds that overlap into one stream of samples. Each sound plays
// from a sample of the stream fixed when it starts, so the same cues at the
// same times always give the same stream. The sum of kVoices sounds at their
// peak fits in 16 bits, so mixing never clips; a fifth sound takes the place
// of the one that started first.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sound/sound_bank.h"

namespace gulpo::sound {

class Mixer {
 public:
  static constexpr int kVoices = 4;

  explicit Mixer(const SoundBank& bank) : bank_(bank) {}

  // Plays `cue` from sample `at` of the stream, or from the next sample to
  // be rendered if the stream has passed `at`.
  void start(Cue cue, int64_t at);
  // Writes the next `count` samples of the stream. Allocates nothing.
  void render(int16_t* out, int count);
  // The next sample to be rendered.
  int64_t position() const { return position_; }
  // The first sample after which nothing started so far sounds.
  int64_t silentFrom() const;
  // Stops every sound and takes the stream back to sample 0.
  void reset();

 private:
  struct Voice {
    const std::vector<int16_t>* samples = nullptr;
    int64_t start = 0;
    int64_t end() const { return samples == nullptr ? 0 : start + static_cast<int64_t>(samples->size()); }
  };

  const SoundBank& bank_;
  std::array<Voice, kVoices> voices_{};
  int64_t position_ = 0;
};

static_assert(Mixer::kVoices * kVoicePeak <= INT16_MAX, "mixed sounds must never clip");

}  // namespace gulpo::sound
