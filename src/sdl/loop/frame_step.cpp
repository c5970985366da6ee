/*
 * Brings the tracked scene up to the controls, lets the frame schedule decide from whether
 * anything changed, and paints the whole scene, only the changed areas, or nothing.
 */
#include "sdl/loop/frame_step.h"

namespace gulpo::sdl {

FramePlan::Kind FrameStep::paint(const Controls& ui, int scale, int64_t base, FrameSchedule& frames) {
  const std::vector<PixelRect>& areas = tracker_.update(ui, scale);
  const FramePlan::Kind kind = frames.plan(base, !areas.empty());
  switch (kind) {
    case FramePlan::Kind::None: break;
    case FramePlan::Kind::Whole: painter_.paint(tracker_.scene()); break;
    case FramePlan::Kind::Areas: painter_.paint(tracker_.scene(), areas); break;
  }
  return kind;
}

}  // namespace gulpo::sdl
