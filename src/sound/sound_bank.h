// Every sound of the game, drawn by code when the game starts: square and
// triangle waves, each note with a short rise and fall so that none clicks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/cue.h"

namespace gulpo::sound {

// Samples a second, mono, 16 bits: CD rate, which every device takes.
inline constexpr int kSampleRate = 44100;
// The loudest sample of any one sound. Mixed sounds are added up, and four
// at their peak stay inside 16 bits (see Mixer): nothing ever clips.
inline constexpr int16_t kVoicePeak = 8000;

enum class Wave : uint8_t { Square, Triangle };

// One note of a sound: its wave, a pitch that glides from fromHz to toHz
// (the same for a steady note), when it starts and how long it lasts.
struct Note {
  Wave wave = Wave::Square;
  double fromHz = 0;
  double toHz = 0;
  int startMs = 0;
  int lengthMs = 0;
};

// The samples of a sound made of `notes`, at kSampleRate.
std::vector<int16_t> drawNotes(const std::vector<Note>& notes);

class SoundBank {
 public:
  // Draws every sound.
  SoundBank();
  const std::vector<int16_t>& samples(Cue cue) const { return sounds_[static_cast<size_t>(cue)]; }

 private:
  std::array<std::vector<int16_t>, kCueCount> sounds_;
};

}  // namespace gulpo::sound
