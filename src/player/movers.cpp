#include "player/movers.h"

#include <string>
#include <utility>

#include "board/maze.h"
#include "flow/end_sequence.h"
#include "flow/game_over.h"
#include "window/window_record.h"

namespace gulpo {

namespace {

// What differs between the two movers: the coordinate along the motion, the
// one across it, the headings that step back and forth, and how far it may go.
struct Axis {
  Ticker self;
  int32_t Image::*along;
  int32_t Image::*across;
  int32_t backHeading;   // subtracts a step
  int32_t forthHeading;  // adds a step
  int32_t maxAlong;      // the last tile position of the board on this axis
};

constexpr Axis kHorizontal{Ticker::tmrLeftRight, &Image::left, &Image::top, kLeft, kRight, kLastLeft};
constexpr Axis kVertical{Ticker::tmrUpDown, &Image::top, &Image::left, kUp, kDown, kLastTop};

// Whether a solid wall tile lies within `along` on the axis of motion and
// within `across` on the other axis.
bool solidWallWithin(const WindowRecord& w, const Axis& axis, Span along, Span across) {
  return axis.self == Ticker::tmrLeftRight ? w.tiles.anySolidWall(along, across) : w.tiles.anySolidWall(across, along);
}

// A solid wall this far ahead would overlap the player after the step...
constexpr int32_t kNearestAhead = kStep;
constexpr int32_t kFarthestAhead = kTile;
// ...and it blocks when it covers at least half of the player's side.
constexpr int32_t kHalfTile = kTile / 2;

void carryThroughTunnel(WindowRecord& w) {
  Image& p = w.ui.imgGulpo;
  // Read through the const side: the other would renew the tiles' stamp,
  // and the scene would compare every tile again for nothing.
  const Image& left = std::as_const(w.ui).imgWall(kLeftPortal);
  const Image& right = std::as_const(w.ui).imgWall(kRightPortal);
  if (w.state.Direction == kRight && p.left == right.left && p.top == right.top) {
    p.left = left.left;
    p.top = left.top;
  } else if (w.state.Direction == kLeft && p.left == left.left && p.top == left.top) {
    p.left = right.left;
    p.top = right.top;
  }
}

// The visible dot that sits exactly on the player is eaten. No two dots share
// a position, so looking up the one at the player's position finds every hit.
void eatDots(WindowRecord& w) {
  const Image& p = w.ui.imgGulpo;
  const int index = w.tiles.dotAt(p.left, p.top);
  if (index < 0) return;
  // Looked at unchanged first: a dot already eaten is no change of the tiles.
  if (std::as_const(w.ui).imgDot(index).visible) {
    w.ui.imgDot(index).visible = false;
    w.state.Score += kDotValue;
    w.ui.lblScore.caption = std::to_string(w.state.Score);
  }
}

void stop(WindowRecord& w, const Axis& axis) {
  w.disable(axis.self);
  w.disable(Ticker::tmrBouche);
}

// A step is refused when it would push the player into a solid wall ahead
// or off the board: the player never stands inside a wall or outside the maze.
bool stepRefused(const WindowRecord& w, const Axis& axis, int32_t delta) {
  const Image& p = w.ui.imgGulpo;
  const int32_t along = p.*axis.along;
  const int32_t target = along + delta;
  if (target < 0 || target > axis.maxAlong) return true;
  const Span ahead = delta > 0 ? Span{along + kNearestAhead, along + kFarthestAhead}
                               : Span{along - kFarthestAhead, along - kNearestAhead};
  return solidWallWithin(w, axis, ahead, around(p.*axis.across, kHalfTile));
}

void step(WindowRecord& w, const Axis& axis) {
  const int32_t heading = w.state.Direction;
  const int32_t delta = heading == axis.backHeading ? -kStep : heading == axis.forthHeading ? kStep : 0;
  if (delta == 0) return;  // a heading on the other axis: no step
  if (stepRefused(w, axis, delta)) {
    stop(w, axis);
    return;
  }
  w.ui.imgGulpo.*axis.along += delta;
}

// A wall touching either side along the motion, within reach across it, stops
// the player flush against it. The step is not undone.
void scanWalls(WindowRecord& w, const Axis& axis) {
  const Image& p = w.ui.imgGulpo;
  const Span reach = around(p.*axis.across, kReach);
  const bool behind = solidWallWithin(w, axis, exactly(p.*axis.along - kTile), reach);
  const bool ahead = solidWallWithin(w, axis, exactly(p.*axis.along + kTile), reach);
  if (behind || ahead) stop(w, axis);
}

// Repeated at every mover tick while the score stands at 1840; the end
// sequence ticks one period after the first of these.
void testWin(WindowRecord& w) {
  if (gameWon(w.state)) startEndSequence(w);
}

// The dot test comes before the step: a dot is eaten on the tick that begins
// with the player on it.
void moverTick(WindowRecord& w, const Axis& axis) {
  w.enable(Ticker::tmrBouche);
  if (axis.self == Ticker::tmrLeftRight) carryThroughTunnel(w);
  eatDots(w);
  step(w, axis);
  scanWalls(w, axis);
  testWin(w);
}

}  // namespace

void tmrLeftRightTick(WindowRecord& w) { moverTick(w, kHorizontal); }
void tmrUpDownTick(WindowRecord& w) { moverTick(w, kVertical); }

}  // namespace gulpo
