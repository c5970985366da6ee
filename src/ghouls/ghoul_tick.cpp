#include "ghouls/ghoul_tick.h"

#include "board/maze.h"
#include "flow/end_sequence.h"
#include "ghouls/random_range.h"
#include "window/window_record.h"

namespace gulpo {

namespace {

// The maze's middle column, which runs up through the house's door.
constexpr int32_t kMiddleColumn = kColumns / 2 * kTile;

// The two exit points lead a ghoul out of the house: its start tile sends it
// toward the middle column, and the middle column of its row sends it up
// through the door.
struct HouseExits {
  Cell first;
  int32_t firstHeading;
  Cell second;
};

constexpr HouseExits exitsOf(Cell start) {
  return {start, start.left < kMiddleColumn ? kGhoulRight : kGhoulLeft, {kMiddleColumn, start.top}};
}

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
    case kGhoulUp: g.top -= kGhoulStep; break;
    case kGhoulLeft: g.left -= kGhoulStep; break;
    case kGhoulDown: g.top += kGhoulStep; break;
    case kGhoulRight: g.left += kGhoulStep; break;
    default: break;
  }
}

}  // namespace

void ghoulTick(WindowRecord& w, int ghoul) {
  const auto index = static_cast<size_t>(ghoul - 1);
  const HouseExits exits = exitsOf(kGhoulStart[index]);
  Image& g = w.ui.ghoul(ghoul);
  int32_t& heading = w.state.GhoulDir[index];

  if (g.left == exits.first.left && g.top == exits.first.top) heading = exits.firstHeading;
  if (g.left == exits.second.left && g.top == exits.second.top) heading = kGhoulUp;
  // A stopped ghoul draws a fresh heading; one that points into a wall is
  // cleared by the scan below and drawn again next tick.
  if (heading == kGhoulNone) heading = RandomRange(w.random, 1, 4);

  if (blockedAhead(w.tiles, g, heading)) heading = kGhoulNone;

  step(g, heading);

  const Image& p = w.ui.imgGulpo;
  if (g.left == p.left && g.top == p.top && w.state.CatchArmed == 1) LoseLife(w);
}

}  // namespace gulpo
