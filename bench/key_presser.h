// Plays the scripted player's keys into a running game from a thread of its
// own, as SDL key events, each read at the tick the fixed game reads it at,
// and closes the window when the run is over.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace gulpo::bench {

class KeyPresser {
 public:
  // The run lasts `durationNs` from the time given to begin().
  explicit KeyPresser(int64_t durationNs);
  // Waits for the next key press at most when the run is not over yet.
  ~KeyPresser();
  KeyPresser(const KeyPresser&) = delete;
  KeyPresser& operator=(const KeyPresser&) = delete;

  // Game time 0 is at startNs (monotonic). The thread is made beforehand, so
  // that this costs the caller next to nothing.
  void begin(int64_t startNs);

  int64_t keysPressed() const { return pressed_; }

 private:
  void play(int64_t durationNs);

  std::atomic<int64_t> startNs_{-1};
  std::atomic<bool> stop_{false};
  std::atomic<int64_t> pressed_{0};
  std::thread thread_;
};

}  // namespace gulpo::bench
