// The audio device that plays the game's sound (sound/sounder.h). A thread
// of its own opens and closes it when asked, so that the loop never waits
// for a sound server; SDL's callback only copies the mixed samples out.
//
// A machine without sound is normal (remote desktops, CI): if SDL finds no
// audio driver or no device, the game plays on silently, says nothing, and
// tries no more for the rest of the run. What the audio libraries write to
// standard error while the device opens is held back.
#pragma once

#include <SDL_audio.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "sound/sounder.h"

namespace gulpo::sdl {

class AudioDevice final : public sound::AudioSwitch {
 public:
  explicit AudioDevice(sound::Sounder& sounder) : sounder_(sounder) {}
  // Closes the device and ends the thread; before SDL_Quit.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  void open() override { want(true); }
  void close() override { want(false); }

 private:
  void want(bool open);
  void run();
  // On the device's thread: opens it, or gives up on sound for the run.
  SDL_AudioDeviceID openDevice();
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);

  sound::Sounder& sounder_;
  std::mutex mutex_;
  std::condition_variable asked_;
  bool wanted_ = false;  // open or closed, as last asked
  uint64_t asks_ = 0;    // how many times it was asked, to act on each ask once
  bool quitting_ = false;
  std::thread thread_;  // started at the first open(): a muted game starts none
};

// The game's sound and the device it plays on, connected; the sound lives
// longer than the device that reads it.
class GameSound {
 public:
  explicit GameSound(bool muted) : sounder_(muted) { sounder_.connect(device_); }
  sound::Sounder& sounder() { return sounder_; }

 private:
  sound::Sounder sounder_;
  AudioDevice device_{sounder_};
};

}  // namespace gulpo::sdl
