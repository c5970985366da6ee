/*
 * Runs each step's cues through the mixer and opens and closes the device around them; play()
 * opens a stream at the first cue's tick, and observe() closes it once the game passes the last
 * sound's end by kCloseAfterMs.
 */
#include "sound/sounder.h"

#include <algorithm>

#include "game/tickers.h"

namespace gulpo::sound {

namespace {

int64_t samplesIn(int64_t ms) { return ms * kSampleRate / 1000; }
// Rounds up: 44101 samples give 1001 ms, so the stream is never taken for silent while a sample
// remains.
int64_t msIn(int64_t samples) { return (samples * 1000 + kSampleRate - 1) / kSampleRate; }

}  // namespace

void Sounder::observe(const Controls& now, int64_t gameMs) {
  // The step's ticks fired at the last base tick the game reached.
  const int64_t tickMs = gameMs / TickerFacility::kBaseTick * TickerFacility::kBaseTick;
  // The detector sees every step even while muted, so cues made then are never heard later.
  const CueList cues = detector_.observe(now);
  if (!muted_) {
    for (const Cued& cued : cues) play(cued, tickMs);
  }
  if (streaming_ && gameMs >= silentFromMs_ + kCloseAfterMs) stop();
}

void Sounder::play(const Cued& cued, int64_t tickMs) {
  const std::lock_guard lock(mixing_);
  if (!streaming_) {
    mixer_.reset();
    streamStartMs_ = tickMs;
    streaming_ = true;
    if (device_ != nullptr) device_->open();
  }
  mixer_.start(cued.cue, samplesIn(tickMs - streamStartMs_ + kLeadMs + cued.delayMs));
  silentFromMs_ = streamStartMs_ - kLeadMs + msIn(mixer_.silentFrom());
}

void Sounder::render(int16_t* out, int count) {
  const std::lock_guard lock(mixing_);
  mixer_.render(out, count);
}

void Sounder::stop() {
  {
    const std::lock_guard lock(mixing_);
    mixer_.reset();
  }
  streaming_ = false;
  if (device_ != nullptr) device_->close();
}

void Sounder::setMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  if (muted_ && streaming_) stop();
  if (mutedChanged_) mutedChanged_(muted_);
}

}  // namespace gulpo::sound
