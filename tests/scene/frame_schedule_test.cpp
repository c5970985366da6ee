#include "scene/frame_schedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/frm_gulpo.h"

namespace gulpo {
namespace {

using Change = FrameSchedule::WindowChange;
using Kind = FramePlan::Kind;

Controls atWindowOpen() { return FrmGulpo(1).ui; }

// A schedule that has drawn the first frame, as the loop does on starting.
FrameSchedule afterFirstFrame(const Scene& scene) {
  FrameSchedule frames;
  const FramePlan first = frames.plan(0, Scene{}, scene);
  EXPECT_EQ(first.kind, Kind::Whole);
  return frames;
}

// What one frame redraws after one change to the controls or the window.
TEST(FrameSchedule, RedrawsOnlyWhatChangedUnlessTheWindowLostItsContents) {
  struct Case {
    const char* name;
    std::function<void(Controls&)> change;
    std::vector<Change> window;
    Kind kind;
    std::vector<PixelRect> areas;
  };
  const Case cases[] = {
      {"nothing changed: no frame", [](Controls&) {}, {}, Kind::None, {}},
      {"a sprite moved: where it was and where it is",
       [](Controls& ui) { ui.ghoul(1).left += 600; },
       {},
       Kind::Areas,
       {{162, 202, 20, 20}, {202, 202, 20, 20}}},
      {"a caption changed: inside its label only",
       [](Controls& ui) { ui.lblTime.caption = "7"; },
       {},
       Kind::Areas,
       {{296, 487, 79, 33}}},
      {"exposed: the whole window, changed or not", [](Controls&) {}, {Change::Exposed}, Kind::Whole, {}},
      {"shown again: the whole window",
       [](Controls& ui) { ui.ghoul(1).left += 600; },
       {Change::Hidden, Change::Shown},
       Kind::Whole,
       {}},
      {"hidden: nothing drawn whatever changed",
       [](Controls& ui) { ui.ghoul(1).left += 600; },
       {Change::Hidden},
       Kind::None,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Controls ui = atWindowOpen();
    const Scene before = composeScene(ui, 1);
    FrameSchedule frames = afterFirstFrame(before);
    c.change(ui);
    for (Change change : c.window) frames.windowChanged(change);
    frames.mayHaveChanged();
    ASSERT_TRUE(frames.due(1));
    if (!frames.visible()) {
      frames.skip(1);
      EXPECT_EQ(c.kind, Kind::None);
      continue;
    }
    const FramePlan plan = frames.plan(1, before, composeScene(ui, 1));
    EXPECT_EQ(plan.kind, c.kind);
    EXPECT_EQ(plan.areas, c.areas);
  }
}

// Window events and wakes in a row, as the loop meets them: at every wake in
// base tick `base` the loop draws (or skips) if a frame is due, then asks
// when to wake next. A frame that stays owed for a base tick already past
// would have it wake at once, forever.
TEST(FrameSchedule, HiddenWindowsGetNoFramesAndTheLoopSleeps) {
  struct Step {
    std::vector<Change> window;  // before the wake
    int64_t base;
    std::string drawn;  // "none", "whole", "areas", or "skipped"
    int64_t nextWake;   // with no ticker due
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"hidden: no frame, and no wake until something happens",
       {{{Change::Hidden}, 1, "skipped", -1}, {{}, 2, "skipped", -1}, {{}, 3, "skipped", -1}}},
      {"hidden then restored: one whole frame, then only changes",
       {{{Change::Hidden}, 1, "skipped", -1}, {{Change::Shown}, 2, "whole", -1}, {{}, 3, "areas", -1}}},
      {"restored in the same base tick as the skipped frame: drawn at the next",
       {{{Change::Hidden}, 1, "skipped", -1}, {{Change::Shown}, 1, "none", 20}, {{}, 2, "whole", -1}}},
      {"exposed while hidden: shown after all",
       {{{Change::Hidden}, 1, "skipped", -1}, {{Change::Exposed}, 2, "whole", -1}}},
      {"exposed twice in one base tick: one whole frame",
       {{{Change::Exposed, Change::Exposed}, 1, "whole", -1}, {{}, 2, "areas", -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Controls ui = atWindowOpen();
    Scene shown = composeScene(ui, 1);
    FrameSchedule frames = afterFirstFrame(shown);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.base);
      for (Change change : step.window) frames.windowChanged(change);
      ui.ghoul(1).left += 600;  // something moves at every wake
      frames.mayHaveChanged();
      std::string drawn = "none";
      if (frames.due(step.base)) {
        if (!frames.visible()) {
          frames.skip(step.base);
          drawn = "skipped";
        } else {
          Scene next = composeScene(ui, 1);
          const FramePlan plan = frames.plan(step.base, shown, next);
          drawn = plan.kind == Kind::Whole ? "whole" : plan.kind == Kind::Areas ? "areas" : "none";
          if (plan.kind != Kind::None) shown = std::move(next);
        }
      }
      EXPECT_EQ(drawn, step.drawn);
      EXPECT_EQ(frames.nextWake(-1), step.nextWake);
      EXPECT_EQ(frames.nextWake(step.base * 10 + 30), step.nextWake < 0 ? step.base * 10 + 30 : step.nextWake);
    }
  }
}

// A screen's refresh rate caps the frames: over ten seconds of a picture
// that changes at every base tick, no second (100 base ticks) holds more
// frames than the screen shows, and the frames it shows are all drawn.
TEST(FrameSchedule, DrawsNoMoreFramesThanTheScreenShows) {
  const Scene first = composeScene(atWindowOpen(), 1);
  struct Case {
    int rate;
    int perSecond;
  };
  for (const Case c : {Case{60, 60}, Case{75, 75}, Case{30, 30}, Case{144, 100}, Case{0, 100}, Case{100, 100}}) {
    SCOPED_TRACE(c.rate);
    Controls ui = atWindowOpen();
    FrameSchedule frames = afterFirstFrame(first);
    frames.setMostFramesPerSecond(c.rate);
    Scene shown = first;
    std::vector<int64_t> drawn;
    for (int64_t base = 1; base <= 1000; ++base) {
      ui.ghoul(1).left += base / 20 % 2 == 0 ? 15 : -15;  // a pixel every tick, to and fro
      frames.mayHaveChanged();
      if (!frames.due(base)) {
        // Waking before the next frame may be drawn would be a wake for nothing.
        EXPECT_GT(frames.nextWake(-1), base * TickerFacility::kBaseTick);
        continue;
      }
      const Scene next = composeScene(ui, 1);
      if (frames.plan(base, shown, next).kind != Kind::None) drawn.push_back(base);
      shown = next;
    }
    for (size_t i = 0; i + static_cast<size_t>(c.perSecond) < drawn.size(); ++i) {
      ASSERT_GE(drawn[i + static_cast<size_t>(c.perSecond)] - drawn[i], 100)
          << "more than " << c.perSecond << " frames within a second at " << drawn[i];
    }
    EXPECT_GE(drawn.size(), static_cast<size_t>(c.perSecond * 10 - 1));
  }
}

}  // namespace
}  // namespace gulpo
