#include "sound/sounder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gulpo::sound {
namespace {

// Counts what the device is asked to do.
struct FakeDevice final : AudioSwitch {
  void open() override { calls += "open "; }
  void close() override { calls += "close "; }
  std::string calls;
};

struct Fixture {
  explicit Fixture(bool muted = false) : sounder(muted) { sounder.connect(device); }
  // The window as it opens, with the banner hidden: nothing to hear yet.
  Controls quiet() {
    Controls ui = initialLayout();
    ui.lblStart.visible = false;
    return ui;
  }
  std::vector<int16_t> render(int count) {
    std::vector<int16_t> out(static_cast<size_t>(count));
    sounder.render(out.data(), count);
    return out;
  }
  FakeDevice device;
  Sounder sounder;
};

size_t samplesIn(int64_t ms) { return static_cast<size_t>(ms * kSampleRate / 1000); }

// The first sample at or after `from` that is not silent.
size_t onset(const std::vector<int16_t>& stream, size_t from = 0) {
  while (from < stream.size() && stream[from] == 0) ++from;
  return from;
}

TEST(Sounder, AQuietGameNeverOpensTheDevice) {
  Fixture f;
  const Controls ui = f.quiet();
  for (int64_t t = 0; t < 5000; t += 10) f.sounder.observe(ui, t);
  EXPECT_EQ(f.device.calls, "");
}

// The stream starts at the tick of its first sound; each later sound lies as
// far from it as its tick lies from that one, however late the loop woke.
TEST(Sounder, PlacesSoundsByTheGameTimeOfTheirTicks) {
  Fixture f;
  Controls ui = f.quiet();
  f.sounder.observe(ui, 0);
  ui.lblScore.caption = "10";
  f.sounder.observe(ui, 2013);  // woke 3 ms after the tick at 2010
  ui.lblScore.caption = "20";
  f.sounder.observe(ui, 2310);
  EXPECT_EQ(f.device.calls, "open ");
  const std::vector<int16_t> stream = f.render(kSampleRate);
  const size_t first = onset(stream);
  EXPECT_EQ(first, samplesIn(kLeadMs) + 1) << "the rise starts from a zero sample";
  const size_t second = onset(stream, samplesIn(kLeadMs + 100));
  EXPECT_EQ(second - first, samplesIn(300));
}

TEST(Sounder, ClosesTheDeviceAfterASecondOfSilence) {
  Fixture f;
  Controls ui = f.quiet();
  f.sounder.observe(ui, 0);
  ui.lblStart.visible = true;
  ui.lblStart.caption = "GO!";
  f.sounder.observe(ui, 2000);
  const int64_t ends = 2000 + static_cast<int64_t>(SoundBank().samples(Cue::Go).size()) * 1000 / kSampleRate;
  f.sounder.observe(ui, ends + kCloseAfterMs - 20);
  EXPECT_EQ(f.device.calls, "open ");
  EXPECT_TRUE(f.sounder.streaming());
  f.sounder.observe(ui, ends + kCloseAfterMs + 10);
  EXPECT_EQ(f.device.calls, "open close ");
  EXPECT_FALSE(f.sounder.streaming());
  // The next sound opens a new stream, its sound again kLeadMs in.
  ui.lblScore.caption = "10";
  f.sounder.observe(ui, 9000);
  EXPECT_EQ(f.device.calls, "open close open ");
  EXPECT_EQ(onset(f.render(kSampleRate / 10)), samplesIn(kLeadMs) + 1);
}

TEST(Sounder, MutedNothingIsHeardNorHeardLater) {
  Fixture f(true);
  std::vector<bool> told;
  f.sounder.onMutedChanged([&](bool muted) { told.push_back(muted); });
  Controls ui = f.quiet();
  ui.lblScore.caption = "10";
  f.sounder.observe(ui, 2010);
  EXPECT_EQ(f.device.calls, "");
  f.sounder.toggleMuted();
  f.sounder.observe(ui, 2020);  // the dot eaten while muted stays unheard
  EXPECT_EQ(f.device.calls, "");
  ui.lblScore.caption = "20";
  f.sounder.observe(ui, 2310);
  EXPECT_EQ(f.device.calls, "open ");
  // Muting stops the sound at once.
  f.sounder.setMuted(true);
  EXPECT_EQ(f.device.calls, "open close ");
  for (int16_t sample : f.render(kSampleRate / 10)) ASSERT_EQ(sample, 0);
  f.sounder.setMuted(true);  // no change: no word
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace gulpo::sound
