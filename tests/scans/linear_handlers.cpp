/*
 * Linear test versions of the ghoul tick and the two mover ticks, working on a FrmGulpo's images
 * and state. A ghoul tick takes its heading from its row's exits, draws a new one when it has
 * none, drops it when a solid wall is one tile ahead, then steps and calls LoseLife on meeting the
 * player while CatchArmed is 1. Both mover ticks share one routine, parameterised by an Axis: wake
 * the mouth ticker, pass the tunnel (horizontal only), eat dots, step or stop, stop on wall
 * contact, and start the end ticker at the winning score.
 */
#include "linear_handlers.h"

#include <array>
#include <cstdlib>
#include <string>

#include "app/frm_gulpo.h"
#include "flow/end_sequence.h"
#include "ghouls/ghoul_tick.h"
#include "ghouls/random_range.h"

namespace gulpo::test {

namespace {

// --- the ghoul tick ---

struct GhoulConstants {
  // Member pointer to this ghoul's own heading field in GameState, so one routine drives all four
  // ghouls.
  int32_t GameState::*heading;
  Cell firstExit;
  int32_t firstExitHeading;
  Cell secondExit;
};

// Indexed by ghoul number minus one; on reaching firstExit the ghoul takes firstExitHeading, and
// on reaching secondExit it turns up.
constexpr std::array<GhoulConstants, 4> kGhouls{{
    {&GameState::GhoulDir1, {2400, 3000}, kGhoulRight, {2700, 3000}},
    {&GameState::GhoulDir2, {3000, 3000}, kGhoulLeft, {2700, 3000}},
    {&GameState::GhoulDir3, {2400, 3300}, kGhoulRight, {2700, 3300}},
    {&GameState::GhoulDir4, {3000, 3300}, kGhoulLeft, {2700, 3300}},
}};

bool within(int32_t value, int32_t centre) { return centre - kReach <= value && value <= centre + kReach; }

// A wall blocks only when it sits exactly one tile ahead along the heading and lines up across
// within kReach; any other heading, none included, is never blocked.
bool blocks(const Image& wall, const Image& g, int32_t heading) {
  switch (heading) {
    case kGhoulUp: return wall.top + kTile == g.top && within(g.left, wall.left);
    case kGhoulLeft: return wall.left + kTile == g.left && within(g.top, wall.top);
    case kGhoulDown: return g.top + kTile == wall.top && within(g.left, wall.left);
    case kGhoulRight: return g.left + kTile == wall.left && within(g.top, wall.top);
    default: return false;
  }
}

// An unknown heading leaves the ghoul where it is, so a ghoul whose heading was dropped stays
// still this tick.
void ghoulStep(Image& g, int32_t heading) {
  switch (heading) {
    case kGhoulUp: g.top -= kStep; break;
    case kGhoulLeft: g.left -= kStep; break;
    case kGhoulDown: g.top += kStep; break;
    case kGhoulRight: g.left += kStep; break;
    default: break;
  }
}

// --- the movers ---

struct Axis {
  Ticker self;
  int32_t Image::*along;
  int32_t Image::*across;
  int32_t backHeading;
  int32_t forthHeading;
  int32_t maxAlong;
};

constexpr Axis kHorizontal{Ticker::tmrLeftRight, &Image::left, &Image::top, kLeft, kRight, 5400};
constexpr Axis kVertical{Ticker::tmrUpDown, &Image::top, &Image::left, kUp, kDown, 6600};

// Teleports only when the player stands exactly on the portal it faces; the step in moverStep then
// starts from the other portal.
void carryThroughTunnel(FrmGulpo& w) {
  Image& p = w.ui.imgGulpo;
  const Image& left = w.ui.imgWall(kLeftPortal);
  const Image& right = w.ui.imgWall(kRightPortal);
  if (w.state.Direction == kRight && p.left == right.left && p.top == right.top) {
    p.left = left.left;
    p.top = left.top;
  } else if (w.state.Direction == kLeft && p.left == left.left && p.top == left.top) {
    p.left = right.left;
    p.top = right.top;
  }
}

// Hidden dots are skipped, so each dot scores once.
void eatDots(FrmGulpo& w) {
  const Image& p = w.ui.imgGulpo;
  for (Image& dot : w.ui.dots) {
    if (dot.top == p.top && dot.left == p.left && dot.visible) {
      dot.visible = false;
      w.state.Score += kDotValue;
      w.ui.lblScore.caption = std::to_string(w.state.Score);
    }
  }
}

void stop(FrmGulpo& w, const Axis& axis) {
  w.disable(axis.self);
  w.disable(Ticker::tmrBouche);
}

// The target must stay within 0..maxAlong, so from 5400 on the horizontal axis any forward step is
// refused; a wall refuses it when it lies kStep to kTile ahead and within half a tile across.
bool stepRefused(const FrmGulpo& w, const Axis& axis, int32_t delta) {
  const Image& p = w.ui.imgGulpo;
  const int32_t target = p.*axis.along + delta;
  if (target < 0 || target > axis.maxAlong) return true;
  for (int i = 0; i < kSolidWalls; ++i) {
    const Image& wall = w.ui.imgWall(i);
    const int32_t ahead = (wall.*axis.along - p.*axis.along) * (delta > 0 ? 1 : -1);
    if (ahead >= kStep && ahead <= kTile && std::abs(wall.*axis.across - p.*axis.across) <= kTile / 2) return true;
  }
  return false;
}

void moverStep(FrmGulpo& w, const Axis& axis) {
  const int32_t heading = w.state.Direction;
  // A heading off this axis gives 0, and the tick then neither moves nor stops anything.
  const int32_t delta = heading == axis.backHeading ? -kStep : heading == axis.forthHeading ? kStep : 0;
  if (delta == 0) return;
  if (stepRefused(w, axis, delta)) {
    stop(w, axis);
    return;
  }
  w.ui.imgGulpo.*axis.along += delta;
}

// Runs after the step: edge-to-edge contact on either side along the axis stops the mover,
// whatever its heading.
void scanWalls(FrmGulpo& w, const Axis& axis) {
  const Image& p = w.ui.imgGulpo;
  for (int i = 0; i < kSolidWalls; ++i) {
    const Image& wall = w.ui.imgWall(i);
    const bool contact = wall.*axis.along + kTile == p.*axis.along || p.*axis.along + kTile == wall.*axis.along;
    const bool reach = wall.*axis.across >= p.*axis.across - kReach && wall.*axis.across <= p.*axis.across + kReach;
    if (contact && reach) stop(w, axis);
  }
}

void moverTick(FrmGulpo& w, const Axis& axis) {
  w.enable(Ticker::tmrBouche);
  if (axis.self == Ticker::tmrLeftRight) carryThroughTunnel(w);
  eatDots(w);
  moverStep(w, axis);
  scanWalls(w, axis);
  // EndCount is reset as the end ticker starts.
  if (w.state.Score == kWinningScore) {
    w.enable(Ticker::tmrEnd);
    w.state.EndCount = 0;
  }
}

}  // namespace

void linearGhoulTick(FrmGulpo& w, int ghoul) {
  const GhoulConstants& k = kGhouls[static_cast<size_t>(ghoul - 1)];
  Image& g = w.ui.ghoul(ghoul);
  int32_t& heading = w.state.*k.heading;
  if (g.left == k.firstExit.left && g.top == k.firstExit.top) heading = k.firstExitHeading;
  if (g.left == k.secondExit.left && g.top == k.secondExit.top) heading = kGhoulUp;
  if (heading == kGhoulNone) heading = RandomRange(w.random, 1, 4);
  // The scan ends as soon as one wall drops the heading.
  for (int i = 0; i < kSolidWalls && heading != kGhoulNone; ++i) {
    if (blocks(w.ui.imgWall(i), g, heading)) heading = kGhoulNone;
  }
  ghoulStep(g, heading);
  const Image& p = w.ui.imgGulpo;
  if (g.left == p.left && g.top == p.top && w.state.CatchArmed == 1) LoseLife(w);
}

void linearLeftRightTick(FrmGulpo& w) { moverTick(w, kHorizontal); }
void linearUpDownTick(FrmGulpo& w) { moverTick(w, kVertical); }

}  // namespace gulpo::test
