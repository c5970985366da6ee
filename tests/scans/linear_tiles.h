// The tile questions answered as they were before the tile grid: a scan over
// all 229 solid wall tiles or all 184 dots, in index order. Kept here only as
// the reference that the grid must match, on its own and inside whole games.
#pragma once

#include "board/tile_questions.h"

namespace gulpo::test {

class LinearTiles final : public TileQuestions {
 public:
  bool anySolidWall(Span lefts, Span tops) const override;
  int dotAt(int64_t left, int64_t top) const override;
};

}  // namespace gulpo::test
