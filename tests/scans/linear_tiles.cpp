/*
 * Answers the tile questions by scanning every solid wall or dot in index order and returning at
 * the first match.
 */
#include "linear_tiles.h"

#include "board/maze.h"

namespace gulpo::test {

namespace {
// Both ends count: a span of 0 to 299 holds 0 and 299.
bool within(Span span, int64_t at) { return span.low <= at && at <= span.high; }
}  // namespace

bool LinearTiles::anySolidWall(Span lefts, Span tops) const {
  for (const Cell& wall : mazeTiles().solid) {
    if (within(lefts, wall.left) && within(tops, wall.top)) return true;
  }
  return false;
}

int LinearTiles::dotAt(int64_t left, int64_t top) const {
  int index = 0;
  for (const Cell& dot : mazeTiles().dots) {
    if (dot.left == left && dot.top == top) return index;
    ++index;
  }
  // No dot sits at exactly that position.
  return -1;
}

}  // namespace gulpo::test
