// Watches the game's real-time loop from the inside: every time the loop
// hands the real clock to the game, and every frame it shows.
// From that: ticks delivered and dropped, how late each tick ran, CPU and
// frames split by whether anything moves on screen, and what ran after the
// longest stall.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/loop_interface.h"
#include "scene/scene.h"

namespace gulpo::bench {

class LoopRecorder {
 public:
  explicit LoopRecorder(const LoopInterface& game) : game_(game) {}

  // startNs: the monotonic time at which the loop's virtual time 0 lies.
  void begin(int64_t startNs) { startNs_ = startNs; }

  // The loop is about to advance the game to `until` (virtual ms).
  void beforeAdvance(int64_t until);
  // ... and has done so.
  void afterAdvance();
  // The loop shows a frame.
  void beforePresent();
  // The window system asks for the window to be drawn again, changed or not.
  void windowExposed() { ++exposes_; }

  // Everything measured, as one JSON object; endNs: when the run ended.
  std::string report(int64_t endNs);

 private:
  // What ran at the wake that came the most base ticks after its due time.
  struct LateWake {
    int64_t dueMs = 0;      // the first base tick that was due
    int64_t firedAtMs = 0;  // the base tick the due tickers fired at
    int64_t latenessNs = 0;
    int64_t droppedBaseTicks = 0;
    std::vector<std::string> fired;  // each ticker that fired, with its next due time
    int64_t nextWakeMs = 0;          // the next base tick due after it
  };
  struct Phase {
    int64_t cpuNs = 0;
    int64_t recorderCpuNs = 0;  // of cpuNs, spent in this recorder
    int64_t wallNs = 0;
    int64_t frames = 0;
  };

  // Charges the CPU time of the recorder's own work to the current phase.
  class OwnTime;

  bool actorsMove() const;
  void chargeTimeSinceLastMark();

  const LoopInterface& game_;
  int64_t startNs_ = 0;

  // The advance in progress.
  int64_t pendingBase_ = -1;
  std::vector<std::pair<Ticker, int64_t>> pendingDue_;
  int64_t pendingLatenessNs_ = 0;

  std::vector<int64_t> latenessNs_;
  int64_t deliveredWakes_ = 0;
  int64_t droppedBaseTicks_ = 0;
  std::optional<LateWake> longestLateWake_;
  bool fillNextWake_ = false;

  int64_t markNs_ = -1;
  int64_t markCpuNs_ = 0;
  bool markMoving_ = false;
  Phase moving_;
  Phase still_;

  SceneComposer composer_;
  Scene lastFrame_;
  Scene frame_;
  int64_t frames_ = 0;
  int64_t unchangedFrames_ = 0;
  int64_t exposes_ = 0;
};

}  // namespace gulpo::bench
