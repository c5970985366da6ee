// One frame of the loop: the scene brought up to the controls, and what the
// schedule plans of it painted.
// The loop and the tests that compare its frames call this same step.
#pragma once

#include <cstdint>

#include "scene/frame_schedule.h"
#include "scene/scene.h"
#include "scene/scene_tracker.h"
#include "sdl/draw/painter.h"

namespace gulpo::sdl {

class FrameStep {
 public:
  explicit FrameStep(Painter& painter) : painter_(painter) {}

  // Paints the scene of `ui` at `scale` as `frames` plans it for base tick
  // `base`. Returns what was painted: None leaves the window as it was.
  FramePlan::Kind paint(const Controls& ui, int scale, int64_t base, FrameSchedule& frames);

  // The scene the window shows (after None, the same as the one composed).
  const Scene& shown() const { return tracker_.scene(); }

 private:
  Painter& painter_;
  SceneTracker tracker_;
};

}  // namespace gulpo::sdl
