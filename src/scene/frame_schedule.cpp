#include "scene/frame_schedule.h"

#include <algorithm>

#include "game/tickers.h"

namespace gulpo {

void FrameSchedule::windowChanged(WindowChange change) {
  switch (change) {
    case WindowChange::Hidden:
      visible_ = false;
      break;
    case WindowChange::Shown:
    case WindowChange::Exposed:
      // The window system only asks for the contents of a window it shows,
      // so an exposure also ends a hiding whose end went unreported.
      visible_ = true;
      whole_ = true;
      due_ = true;
      break;
  }
}

void FrameSchedule::skip(int64_t base) {
  doneBase_ = base;
  due_ = false;
  whole_ = true;  // what was skipped is missing from the window
}

FramePlan FrameSchedule::plan(int64_t base, const Scene& shown, const Scene& next) {
  due_ = false;
  FramePlan plan;
  if (whole_) {
    plan.kind = FramePlan::Kind::Whole;
  } else {
    plan.areas = changedAreas(shown, next);
    if (plan.areas.empty()) return plan;
    plan.kind = FramePlan::Kind::Areas;
  }
  doneBase_ = base;
  whole_ = false;
  return plan;
}

int64_t FrameSchedule::nextWake(int64_t tickDue) const {
  if (!due_) return tickDue;
  // A frame held back because one was drawn in this base tick is due at the next.
  const int64_t nextBase = (doneBase_ + 1) * TickerFacility::kBaseTick;
  return tickDue < 0 ? nextBase : std::min(tickDue, nextBase);
}

}  // namespace gulpo
