// The two questions the actors ask of the fixed tiles as they move: is there
// a solid wall tile within these spans, and which dot stands exactly here.
// The game answers them from the tile grid (board/tile_grid.h); a test can
// put a plain scan over every tile in its place.
#pragma once

#include <cstdint>

namespace gulpo {

// Twips from low to high, both ends included; empty when low > high.
struct Span {
  int64_t low;
  int64_t high;
};

// One coordinate, as a span.
constexpr Span exactly(int64_t at) { return {at, at}; }
// Everything within `distance` of `centre`, both ends included.
constexpr Span around(int64_t centre, int64_t distance) { return {centre - distance, centre + distance}; }

class TileQuestions {
 public:
  // Whether a solid wall tile (imgWall(0) to imgWall(228)) has its Left within
  // lefts and its Top within tops.
  virtual bool anySolidWall(Span lefts, Span tops) const = 0;
  // The index of the dot tile whose Left and Top are exactly these, or -1.
  // No two dots share a position, so there is at most one.
  virtual int dotAt(int64_t left, int64_t top) const = 0;

 protected:
  ~TileQuestions() = default;
};

}  // namespace gulpo
