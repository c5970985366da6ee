#include "sound/sound_bank.h"

#include <algorithm>
#include <cmath>

namespace gulpo::sound {

namespace {

constexpr double kAttackMs = 2;    // a rise this short is heard as a hard start, yet does not click
constexpr double kReleaseMs = 20;  // the fall at a note's end (at most a third of the note)

// The notes of each sound, in the order of Cue. The countdown's beeps rise
// A4, D5, A5; the two dot blips are B4 and E5; the arpeggio is C major.
std::vector<Note> notesOf(Cue cue) {
  using enum Wave;
  switch (cue) {
    case Cue::Ready: return {{Square, 440, 440, 0, 120}};
    case Cue::Set: return {{Square, 587.33, 587.33, 0, 120}};
    case Cue::Go: return {{Square, 880, 880, 0, 200}};
    case Cue::DotLow: return {{Square, 493.88, 493.88, 0, 45}};
    case Cue::DotHigh: return {{Square, 659.26, 659.26, 0, 45}};
    case Cue::Ouch: return {{Square, 880, 110, 0, 450}};
    case Cue::Won:
      return {{Triangle, 523.25, 523.25, 0, 90},
              {Triangle, 659.26, 659.26, 90, 90},
              {Triangle, 783.99, 783.99, 180, 90},
              {Triangle, 1046.5, 1046.5, 270, 240}};
    case Cue::Lost:
      return {{Square, 392, 392, 0, 200}, {Square, 329.63, 329.63, 200, 200}, {Square, 261.63, 261.63, 400, 350}};
    case Cue::ClockOrange: return {{Square, 1760, 1760, 0, 15}, {Square, 1760, 1760, 80, 15}};
    case Cue::ClockRed: return {{Square, 2349.3, 2349.3, 0, 15}, {Square, 2349.3, 2349.3, 80, 15}};
  }
  return {};
}

// -1..1 at `phase` (0..1) of one period.
double waveAt(Wave wave, double phase) {
  if (wave == Wave::Square) return phase < 0.5 ? 1.0 : -1.0;
  return 1.0 - 4.0 * std::abs(phase - 0.5);
}

}  // namespace

std::vector<int16_t> drawNotes(const std::vector<Note>& notes) {
  int lengthMs = 0;
  for (const Note& note : notes) lengthMs = std::max(lengthMs, note.startMs + note.lengthMs);
  std::vector<double> mix(static_cast<size_t>(lengthMs) * kSampleRate / 1000, 0.0);
  for (const Note& note : notes) {
    const size_t first = static_cast<size_t>(note.startMs) * kSampleRate / 1000;
    const size_t count = static_cast<size_t>(note.lengthMs) * kSampleRate / 1000;
    const double release = std::min(kReleaseMs, note.lengthMs / 3.0);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
      const double ms = 1000.0 * static_cast<double>(i) / kSampleRate;
      const double along = static_cast<double>(i) / static_cast<double>(count);
      // A glide even to the ear: the same ratio of pitch in the same time.
      const double hz = note.fromHz * std::pow(note.toHz / note.fromHz, along);
      const double envelope = std::min({1.0, ms / kAttackMs, (note.lengthMs - ms) / release});
      mix[first + i] += envelope * waveAt(note.wave, phase);
      phase = std::fmod(phase + hz / kSampleRate, 1.0);
    }
  }
  std::vector<int16_t> samples(mix.size());
  std::transform(mix.begin(), mix.end(), samples.begin(), [](double value) {
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * kVoicePeak));
  });
  return samples;
}

SoundBank::SoundBank() {
  for (int cue = 0; cue < kCueCount; ++cue)
    sounds_[static_cast<size_t>(cue)] = drawNotes(notesOf(static_cast<Cue>(cue)));
}

}  // namespace gulpo::sound
