#include "ghouls/ghoul_tick.h"

#include <array>

#include "flow/end_sequence.h"
#include "board/maze.h"
#include "game/window_record.h"
#include "ghouls/random_range.h"

namespace gulpo {

namespace {

// The two exit points lead a ghoul out of the house: its start tile sends it
// toward the middle column, and the middle column of its row sends it up
// through the door.
struct GhoulConstants {
  int32_t GameState::*heading;
  Cell firstExit;
  int32_t firstExitHeading;
  Cell secondExit;
};

// The maze's middle column, which runs up through the house's door.
constexpr int32_t kMiddleColumn = kColumns / 2 * kTile;

constexpr std::array<GhoulConstants, 4> kGhouls{{
    {&GameState::GhoulDir1, kGhoulStart[0], kGhoulRight, {kMiddleColumn, kGhoulStart[0].top}},
    {&GameState::GhoulDir2, kGhoulStart[1], kGhoulLeft, {kMiddleColumn, kGhoulStart[1].top}},
    {&GameState::GhoulDir3, kGhoulStart[2], kGhoulRight, {kMiddleColumn, kGhoulStart[2].top}},
    {&GameState::GhoulDir4, kGhoulStart[3], kGhoulLeft, {kMiddleColumn, kGhoulStart[3].top}},
}};

// Only a solid wall tile directly ahead blocks: touching the ghoul's leading
// edge and within reach across the motion.
bool blockedAhead(const TileQuestions& walls, const Image& g, int32_t heading) {
  switch (heading) {
    case kGhoulUp: return walls.anySolidWall(around(g.left, kReach), exactly(g.top - kTile));
    case kGhoulLeft: return walls.anySolidWall(exactly(g.left - kTile), around(g.top, kReach));
    case kGhoulDown: return walls.anySolidWall(around(g.left, kReach), exactly(g.top + kTile));
    case kGhoulRight: return walls.anySolidWall(exactly(g.left + kTile), around(g.top, kReach));
    default: return false;
  }
}

void step(Image& g, int32_t heading) {
  switch (heading) {
    case kGhoulUp: g.top -= kStep; break;
    case kGhoulLeft: g.left -= kStep; break;
    case kGhoulDown: g.top += kStep; break;
    case kGhoulRight: g.left += kStep; break;
    default: break;
  }
}

}  // namespace

void ghoulTick(WindowRecord& w, int ghoul) {
  const GhoulConstants& k = kGhouls[static_cast<size_t>(ghoul - 1)];
  Image& g = w.ui.ghoul(ghoul);
  int32_t& heading = w.state.*k.heading;

  if (g.left == k.firstExit.left && g.top == k.firstExit.top) heading = k.firstExitHeading;
  if (g.left == k.secondExit.left && g.top == k.secondExit.top) heading = kGhoulUp;
  // A stopped ghoul draws a fresh heading; one that points into a wall is
  // cleared by the scan below and drawn again next tick.
  if (heading == kGhoulNone) heading = RandomRange(w.random, 1, 4);

  if (blockedAhead(w.tiles, g, heading)) heading = kGhoulNone;

  step(g, heading);

  const Image& p = w.ui.imgGulpo;
  if (g.left == p.left && g.top == p.top && w.state.CatchArmed == 1) LoseLife(w);
}

}  // namespace gulpo
