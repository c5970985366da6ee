// The game's sound: after every step of the game it starts the sounds the
// step calls for (see CueDetector) in a stream that an audio device plays.
//
// The device is opened with the first sound and closed after a second of
// silence, so that a quiet game costs the machine nothing; both happen on
// the device's side, without waiting (AudioSwitch). The stream starts at the
// game time of the sound that opened it, and every sound is placed in it by
// the game time of its tick, kLeadMs later, so that a game replayed sounds
// as it did when it was played.
//
// Everything but render() runs on the loop's thread; render() runs on the
// device's and shares only the mixer, under a lock.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "sound/cue_detector.h"
#include "sound/mixer.h"
#include "sound/sound_bank.h"
#include "ui/layout.h"

namespace gulpo::sound {

// How far behind its tick a sound is placed in the stream (ms): room for the
// loop to see the step and the device to take its next buffer, so that the
// place is kept and each sound still starts within 30 ms of its tick.
inline constexpr int kLeadMs = 20;
// Silence after which the device is closed (ms): a row of dots, or the
// countdown's beeps a second apart, keeps it open.
inline constexpr int kCloseAfterMs = 1000;

// Opens and closes the audio device that calls Sounder::render(). Both
// return at once; a device that cannot be opened just stays silent.
class AudioSwitch {
 public:
  virtual void open() = 0;
  virtual void close() = 0;

 protected:
  ~AudioSwitch() = default;
};

class Sounder {
 public:
  explicit Sounder(bool muted = false) : muted_(muted) {}
  Sounder(const Sounder&) = delete;
  Sounder& operator=(const Sounder&) = delete;

  // Where the stream is played; until then it is heard nowhere.
  void connect(AudioSwitch& device) { device_ = &device; }

  // After a step of the game that took it to `gameMs`: starts what the step
  // calls for, and closes the device after a second of silence.
  void observe(const Controls& now, int64_t gameMs);

  // The next `count` samples of the stream, for the device. Allocates nothing.
  void render(int16_t* out, int count);

  // Muting stops what is sounding and closes the device at once; changes
  // made while muted are never heard later.
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  void toggleMuted() { setMuted(!muted_); }
  // Told the new state whenever it changes (by M or by setMuted()).
  void onMutedChanged(std::function<void(bool)> listener) { mutedChanged_ = std::move(listener); }

  // Whether the device is open (or opening) for a stream.
  bool streaming() const { return streaming_; }

 private:
  void play(const Cued& cued, int64_t tickMs);
  void stop();

  SoundBank bank_;
  std::mutex mixing_;  // guards mixer_, shared with render()
  Mixer mixer_{bank_};
  CueDetector detector_;
  AudioSwitch* device_ = nullptr;
  std::function<void(bool)> mutedChanged_;
  bool muted_;
  bool streaming_ = false;
  int64_t streamStartMs_ = 0;  // the tick that opened the stream: its sound is at kLeadMs
  int64_t silentFromMs_ = 0;   // the game time at which the last sound started ends
};

}  // namespace gulpo::sound
