#include "sdl/loop/frame_step.h"

#include <utility>

namespace gulpo::sdl {

FramePlan::Kind FrameStep::paint(const Controls& ui, int scale, int64_t base, FrameSchedule& frames) {
  composer_.compose(ui, scale, next_);
  const FramePlan plan = frames.plan(base, shown_, next_);
  switch (plan.kind) {
    case FramePlan::Kind::None: return plan.kind;
    case FramePlan::Kind::Whole: painter_.paint(next_); break;
    case FramePlan::Kind::Areas: painter_.paint(next_, plan.areas); break;
  }
  std::swap(shown_, next_);
  return plan.kind;
}

}  // namespace gulpo::sdl
