/*
 * Checks the sounds the SoundBank draws. Every cue must be short, start and end quiet, and stay
 * within kVoicePeak. Countdown beeps must rise in pitch, the two blips must differ, endings must
 * rise or fall, and the clock cues must come as two bursts. Pitch is estimated from zero
 * crossings.
 */
#include "sound/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "pitch.h"

namespace gulpo::sound {
namespace {

// One bank, drawn on first use and shared by every test here.
const SoundBank& bank() {
  static const SoundBank drawn;
  return drawn;
}

TEST(SoundBank, EverySoundIsShortQuietAtItsEndsAndWithinItsPeak) {
  for (int i = 0; i < kCueCount; ++i) {
    const auto& s = bank().samples(static_cast<Cue>(i));
    ASSERT_FALSE(s.empty()) << i;
    // kSampleRate samples make one second.
    EXPECT_LE(s.size(), size_t{kSampleRate}) << i << ": a sound lasts under a second";
    // A note that starts or stops at full height clicks.
    EXPECT_LT(std::abs(s.front()), kVoicePeak / 4) << i;
    EXPECT_LT(std::abs(s.back()), kVoicePeak / 4) << i;
    const auto [low, high] = std::minmax_element(s.begin(), s.end());
    EXPECT_GE(*low, -kVoicePeak) << i;
    EXPECT_LE(*high, kVoicePeak) << i;
    // The loudest sample must pass half the peak.
    EXPECT_GT(*high, kVoicePeak / 2) << i << ": heard at all";
  }
}

TEST(SoundBank, CountdownBeepsRiseAndBlipsHaveTwoPitches) {
  const double ready = startPitch(bank().samples(Cue::Ready));
  const double set = startPitch(bank().samples(Cue::Set));
  const double go = startPitch(bank().samples(Cue::Go));
  EXPECT_LT(ready, set);
  EXPECT_LT(set, go);
  const auto& low = bank().samples(Cue::DotLow);
  const auto& high = bank().samples(Cue::DotHigh);
  // Measured over the whole blip, the high one must be more than 20% above the low one.
  EXPECT_LT(pitchHz(low, 0, low.size()) * 1.2, pitchHz(high, 0, high.size()));
  EXPECT_LT(low.size(), size_t{kSampleRate / 10}) << "a blip, not a beep";
}

TEST(SoundBank, EndingsRiseOrFall) {
  struct Case {
    Cue cue;
    bool rises;
  };
  for (const Case& c : {Case{Cue::Ouch, false}, Case{Cue::Won, true}, Case{Cue::Lost, false}}) {
    const auto& s = bank().samples(c.cue);
    const double first = startPitch(s);
    const double last = endPitch(s);
    EXPECT_EQ(first < last, c.rises) << static_cast<int>(c.cue) << ": " << first << " Hz to " << last << " Hz";
    // Between the first and last fifth, the pitch must change by more than 30%.
    EXPECT_GT(std::max(first, last), std::min(first, last) * 1.3) << static_cast<int>(c.cue);
  }
}

TEST(SoundBank, ClockTicksComeInPairs) {
  for (Cue cue : {Cue::ClockOrange, Cue::ClockRed}) {
    const auto& s = bank().samples(cue);
    // Sounding stretches separated by silence of at least 10 ms.
    int bursts = 0;
    // Starting at a full second of quiet lets the first nonzero sample count as a burst. After
    // that, a new burst is counted only after at least kSampleRate / 100 zero samples, which is 10
    // ms.
    size_t quiet = kSampleRate;
    for (int16_t sample : s) {
      if (sample == 0) {
        ++quiet;
        continue;
      }
      if (quiet >= kSampleRate / 100) ++bursts;
      quiet = 0;
    }
    EXPECT_EQ(bursts, 2) << static_cast<int>(cue);
  }
}

}  // namespace
}  // namespace gulpo::sound
