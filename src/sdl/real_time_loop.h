// The game's event loop on the real clock. It sleeps until the next base tick
// at which a ticker is due or until an input event arrives, hands keys and the
// close box to the game through its loop interface, and draws at most once per
// base tick, and only when what the window shows has changed.
#pragma once

#include <cstdint>

#include "app/loop_interface.h"
#include "sdl/painter.h"
#include "scene/scene.h"
#include "sdl/sdl_handles.h"

namespace gulpo::sdl {

class RealTimeLoop {
 public:
  RealTimeLoop(LoopInterface& game, Painter& painter, int scale) : game_(game), painter_(painter), scale_(scale) {}

  // Runs until the program has ended (Esc or the close box). The game's
  // virtual time 0 is the moment this starts.
  void run();

 private:
  int64_t elapsedMs() const;
  // Waits until `deadline` (monotonic ns; -1: no deadline) or an event.
  bool waitForEvent(SDL_Event& event, int64_t deadline) const;
  void handle(const SDL_Event& event);
  void catchUp() { game_.advance(elapsedMs(), CatchUp::LatestOnly); }
  // The virtual ms at which to wake next, or -1 for none.
  int64_t nextWake() const;
  void paintIfChanged();

  LoopInterface& game_;
  Painter& painter_;
  int scale_;
  int64_t start_ = 0;
  Scene shown_;
  Scene next_;  // kept to reuse its storage
  int64_t paintedBase_ = -1;  // the base tick of the last frame
  bool repaintDue_ = true;    // something may have changed since the last frame
  bool exposed_ = true;       // the window must be drawn whatever changed
};

}  // namespace gulpo::sdl
