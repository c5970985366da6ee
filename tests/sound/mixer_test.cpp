#include "sound/mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace gulpo::sound {
namespace {

const SoundBank& bank() {
  static const SoundBank drawn;
  return drawn;
}

std::vector<int16_t> render(Mixer& mixer, int count, int chunk) {
  std::vector<int16_t> out(static_cast<size_t>(count));
  for (int at = 0; at < count; at += chunk) mixer.render(out.data() + at, std::min(chunk, count - at));
  return out;
}

// The loudest moments of sounds that overlap add up exactly: nothing is cut
// off at the top of the 16 bits.
TEST(Mixer, AsManySoundsAsItHasVoicesAddUpWithoutClipping) {
  const std::vector<Cue> cues = {Cue::Ouch, Cue::Go, Cue::Lost, Cue::Ready};
  ASSERT_EQ(static_cast<int>(cues.size()), Mixer::kVoices);
  Mixer mixer(bank());
  for (Cue cue : cues) mixer.start(cue, 0);
  const std::vector<int16_t> mixed = render(mixer, kSampleRate / 10, 441);
  int loudest = 0;
  for (size_t i = 0; i < mixed.size(); ++i) {
    int sum = 0;
    for (Cue cue : cues) sum += bank().samples(cue)[i];
    ASSERT_EQ(mixed[i], sum) << "sample " << i;
    loudest = std::max(loudest, std::abs(sum));
  }
  // Square waves in step: the four peaks meet.
  EXPECT_EQ(loudest, Mixer::kVoices * kVoicePeak);
}

TEST(Mixer, ASoundStartsAtItsSampleOrAtOnceIfThatIsPast) {
  struct Case {
    const char* name;
    int64_t renderedBefore;
    int64_t at;
    int64_t startsAt;
  };
  for (const Case& c : {Case{"ahead", 0, 1000, 1000}, Case{"at the next sample", 441, 441, 441},
                        Case{"already passed", 882, 100, 882}}) {
    Mixer mixer(bank());
    render(mixer, static_cast<int>(c.renderedBefore), 441);
    mixer.start(Cue::Go, c.at);
    const std::vector<int16_t> out = render(mixer, 4000, 441);
    const auto& go = bank().samples(Cue::Go);
    const size_t offset = static_cast<size_t>(c.startsAt - c.renderedBefore);
    for (size_t i = 0; i < offset; ++i) ASSERT_EQ(out[i], 0) << c.name << ": sample " << i;
    for (size_t i = offset; i < out.size(); ++i) ASSERT_EQ(out[i], go[i - offset]) << c.name << ": sample " << i;
  }
}

// A device may take the stream in buffers of any size: the stream is the same.
TEST(Mixer, TheStreamDoesNotDependOnTheBufferSize) {
  std::vector<std::vector<int16_t>> streams;
  for (int chunk : {1, 256, 441, 4096}) {
    Mixer mixer(bank());
    mixer.start(Cue::Won, 300);
    mixer.start(Cue::DotLow, 5000);
    mixer.start(Cue::DotHigh, 5000 + 441 * 5);
    streams.push_back(render(mixer, kSampleRate, chunk));
  }
  for (const auto& stream : streams) EXPECT_EQ(stream, streams.front());
}

TEST(Mixer, AFifthSoundTakesTheVoiceThatStartedFirst) {
  Mixer mixer(bank());
  mixer.start(Cue::Lost, 10);
  mixer.start(Cue::Lost, 20);
  mixer.start(Cue::Lost, 30);
  mixer.start(Cue::Ouch, 5);  // asked last, but the first to start
  mixer.start(Cue::Won, 40);
  EXPECT_EQ(mixer.silentFrom(), 30 + static_cast<int64_t>(bank().samples(Cue::Lost).size()));
  // Before sample 10 only the sweep would sound.
  for (int16_t sample : render(mixer, 10, 10)) EXPECT_EQ(sample, 0) << "the sweep gave way";
}

TEST(Mixer, ResetSilencesAndStartsTheStreamAgain) {
  Mixer mixer(bank());
  mixer.start(Cue::Go, 0);
  render(mixer, 100, 100);
  mixer.reset();
  EXPECT_EQ(mixer.position(), 0);
  EXPECT_EQ(mixer.silentFrom(), 0);
  for (int16_t sample : render(mixer, 441, 441)) ASSERT_EQ(sample, 0);
}

}  // namespace
}  // namespace gulpo::sound
