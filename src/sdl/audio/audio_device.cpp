#include "sdl/audio/audio_device.h"

#include <SDL.h>
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <system_error>

#include "host/stderr_capture.h"

namespace gulpo::sdl {

namespace {

// 441 samples at 44.1 kHz: a buffer of exactly 10 ms, so that a sounding
// game wakes the device's thread at most 100 times a second, and SDL's disk
// driver (which sleeps whole milliseconds a buffer) keeps to real time.
constexpr Uint16 kBufferSamples = 441;

// Standard error is held back while the audio libraries open a device (ALSA
// complains of every missing card there), so this thread may also catch a
// line the game itself writes meanwhile: the game's own lines are passed on.
void passOnOwnLines(const std::string& held) {
  size_t at = 0;
  while (at < held.size()) {
    size_t end = held.find('\n', at);
    end = end == std::string::npos ? held.size() : end + 1;
    if (held.compare(at, 7, "gulpo: ") == 0) std::fwrite(held.data() + at, 1, end - at, stderr);
    at = end;
  }
}

}  // namespace

AudioDevice::~AudioDevice() {
  {
    const std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  asked_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void AudioDevice::want(bool open) {
  {
    const std::lock_guard lock(mutex_);
    wanted_ = open;
    ++asks_;
    if (open && !thread_.joinable()) {
      try {
        thread_ = std::thread([this] { run(); });
      } catch (const std::system_error&) {
        // No thread under a tight limit of processes or memory: the game
        // plays on without sound, as it does with no device.
      }
    }
  }
  asked_.notify_one();
}

void AudioDevice::run() {
  // What the audio libraries write here (the held-back standard error, a
  // sound server's socket) may meet a file size limit or a closed pipe: that
  // write fails, and the game plays on. SDL's and the sound server's threads
  // start from this one and share the mask; a signal sent to the process
  // still reaches the main thread.
  sigset_t quiet;
  sigemptyset(&quiet);
  sigaddset(&quiet, SIGPIPE);
  sigaddset(&quiet, SIGXFSZ);
  pthread_sigmask(SIG_BLOCK, &quiet, nullptr);
  SDL_AudioDeviceID device = 0;
  bool usable = true;
  uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  while (!quitting_) {
    // Asleep until asked: a closed device costs no wake at all.
    asked_.wait(lock, [&] { return quitting_ || asks_ != seen; });
    if (quitting_) break;
    seen = asks_;
    const bool open = wanted_;
    lock.unlock();
    if (open && device == 0 && usable) {
      device = openDevice();
      usable = device != 0;
    } else if (!open && device != 0) {
      SDL_CloseAudioDevice(device);
      device = 0;
    }
    lock.lock();
  }
  lock.unlock();
  if (device != 0) SDL_CloseAudioDevice(device);
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SDL_AudioDeviceID AudioDevice::openDevice() {
  host::StderrCapture held;
  SDL_AudioDeviceID device = 0;
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec wanted{};
    wanted.freq = sound::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = fill;
    wanted.userdata = this;
    // SDL converts to whatever the device takes: the stream stays the same.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
  }
  passOnOwnLines(held.take());
  return device;
}

void SDLCALL AudioDevice::fill(void* self, Uint8* stream, int bytes) {
  static_cast<AudioDevice*>(self)->sounder_.render(reinterpret_cast<int16_t*>(stream),
                                                   bytes / static_cast<int>(sizeof(int16_t)));
}

}  // namespace gulpo::sdl
