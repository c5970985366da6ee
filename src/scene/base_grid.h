// Finds the operations of a scene's base (background, board, tiles) that lie
// under an area without looking at each of the hundreds: they are filed by
// the cells of a coarse grid over the window, once for each base composed
// (every dot eaten is another base), into storage kept from one to the next.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/scene.h"

namespace gulpo {

class BaseGrid {
 public:
  // Files the base of `scene`, unless it is the base filed last (or the same
  // composed again).
  void follow(const Scene& scene);
  // The indices into the scene's ops of the base's operations that may put
  // pixels inside `area`, rising (back to front), into `found`.
  void find(const PixelRect& area, std::vector<uint32_t>& found) const;

 private:
  static constexpr int kCell = 32;  // pixels
  // An operation that spans more cells than this is looked at for every area.
  static constexpr int kMostCells = 4;

  // Where the cell in column x, row y is in starts_.
  size_t cellIndex(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x);
  }

  BaseMark filed_;  // the base filed last
  int columns_ = 0;
  int rows_ = 0;
  // The cells an operation of the base covers, between the two passes.
  struct Covered {
    uint32_t index;  // into the scene's ops
    int x0, x1, y0, y1;
  };

  // The operations of cell c, rising, are entries_[starts_[c], starts_[c + 1]):
  // one array for all the cells, filled after counting what each holds.
  std::vector<uint32_t> starts_;  // row by row, then where the last cell ends
  std::vector<uint32_t> entries_;
  std::vector<uint32_t> wide_;
  std::vector<Covered> covered_;
};

}  // namespace gulpo
