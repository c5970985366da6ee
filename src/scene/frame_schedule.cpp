#include "scene/frame_schedule.h"

#include <algorithm>

#include "game/tickers.h"

namespace gulpo {

void FrameSchedule::windowChanged(WindowChange change) {
  switch (change) {
    case WindowChange::Hidden: visible_ = false; break;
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

void FrameSchedule::setMostFramesPerSecond(int rate) {
  const int64_t capped = rate > 0 && rate * TickerFacility::kBaseTick < 1000 ? rate : 0;
  if (capped == rate_) return;
  rate_ = capped;
  // Counted from the last frame, which spent what credit there was.
  credit_ = doneBase_ < 0 ? kFrameCost : 0;
  creditBase_ = std::max<int64_t>(doneBase_, 0);
}

namespace {
// What a base tick earns at `rate` frames a second, in millionths of a frame.
constexpr int64_t creditPerBaseTick(int64_t rate) { return rate * TickerFacility::kBaseTick * 1000; }
}  // namespace

int64_t FrameSchedule::allowedBase() const {
  if (rate_ == 0 || credit_ >= kFrameCost) return creditBase_;
  const int64_t perTick = creditPerBaseTick(rate_);
  return creditBase_ + (kFrameCost - credit_ + perTick - 1) / perTick;
}

void FrameSchedule::skip(int64_t base) {
  doneBase_ = base;
  due_ = false;
  whole_ = true;  // what was skipped is missing from the window
}

FramePlan FrameSchedule::plan(int64_t base, const Scene& shown, const Scene& next) {
  FramePlan plan;
  if (!whole_) plan.areas = changedAreas(shown, next);
  plan.kind = this->plan(base, !plan.areas.empty());
  return plan;
}

FramePlan::Kind FrameSchedule::plan(int64_t base, bool changed) {
  due_ = false;
  if (!whole_ && !changed) return FramePlan::Kind::None;
  const FramePlan::Kind kind = whole_ ? FramePlan::Kind::Whole : FramePlan::Kind::Areas;
  if (rate_ != 0) {
    const int64_t perTick = creditPerBaseTick(rate_);
    credit_ = std::min(kFrameCost + perTick, credit_ + (base - creditBase_) * perTick) - kFrameCost;
    creditBase_ = base;
  }
  doneBase_ = base;
  whole_ = false;
  return kind;
}

int64_t FrameSchedule::nextWake(int64_t tickDue) const {
  if (!due_) return tickDue;
  // A frame held back because one was drawn in this base tick is due at the
  // next, or later where the screen shows fewer frames.
  const int64_t nextBase = std::max(doneBase_ + 1, allowedBase()) * TickerFacility::kBaseTick;
  return tickDue < 0 ? nextBase : std::min(tickDue, nextBase);
}

}  // namespace gulpo
