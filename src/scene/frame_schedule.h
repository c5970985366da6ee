// When the loop draws a frame, and how much of the window it redraws: at most
// one frame per base tick, only where something visible changed, nothing
// while the window cannot be seen, and the whole window once it can be again
// or when the window system has lost its contents. SDL-free, so that every
// sequence of window events can be checked without a window.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/scene.h"

namespace gulpo {

struct FramePlan {
  enum class Kind : uint8_t {
    None,   // nothing visible changed: no frame
    Whole,  // draw and send the whole window
    Areas,  // draw and send only these areas
  };
  Kind kind = Kind::None;
  std::vector<PixelRect> areas;
};

class FrameSchedule {
 public:
  enum class WindowChange : uint8_t {
    Hidden,   // unmapped or minimised: nobody sees what is drawn
    Shown,    // mapped or restored: its old contents are gone
    Exposed,  // the window system asks for the contents again
  };

  void windowChanged(WindowChange change);
  // The screen shows at most this many frames a second (0: unknown): more
  // would never reach the eye. Frames then skip base ticks, unevenly, so
  // that no more than that many are drawn in any second, each showing the
  // latest tick. At 100 or more, or unknown, one frame a base tick at most.
  void setMostFramesPerSecond(int rate);
  // The game advanced or took a key: the window may show something else.
  void mayHaveChanged() { due_ = true; }

  // Whether a frame is due at a wake in base tick `base`.
  bool due(int64_t base) const { return due_ && base != doneBase_ && base >= allowedBase(); }
  // Whether drawing is of any use now; when not, skip() instead of plan().
  bool visible() const { return visible_; }
  // Passes over the frame of `base` while the window is hidden. It counts as
  // drawn: a frame still owed for a base tick already past would make the
  // loop wake at once, again and again.
  void skip(int64_t base);
  // What to draw to turn the window from `shown` into `next` in base tick
  // `base`; anything but None counts as the frame of that base tick.
  FramePlan plan(int64_t base, const Scene& shown, const Scene& next);
  // The same, where the caller knows whether anything visible changed since
  // the frame shown (and so which areas, for Areas).
  FramePlan::Kind plan(int64_t base, bool changed);

  // The base tick (virtual ms) to wake at for the next frame or ticker, or -1
  // for none; `tickDue` is the next ticker's, or -1.
  int64_t nextWake(int64_t tickDue) const;

 private:
  // The first base tick at which the screen's rate lets the next frame be drawn.
  int64_t allowedBase() const;

  int64_t doneBase_ = -1;  // the base tick of the last frame drawn or skipped
  // Frames earn credit at the screen's rate, in millionths of a frame: a
  // frame costs kFrameCost, and the credit never exceeds one frame and one
  // base tick's earnings, so that a pause is not followed by a burst.
  static constexpr int64_t kFrameCost = int64_t{1000} * 1000;
  int64_t rate_ = 0;  // frames a second; 0: one per base tick
  int64_t credit_ = kFrameCost;
  int64_t creditBase_ = 0;  // the base tick credit_ was counted at
  bool due_ = true;         // something may have changed since that frame
  bool visible_ = true;     // drawn before the window is first mapped, too
  bool whole_ = true;       // the window's contents are not the last frame
};

}  // namespace gulpo
