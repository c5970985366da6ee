// Finds the operations of a scene's base (background, board, tiles) that lie
// under an area without looking at each of the hundreds: they are filed by
// the cells of a coarse grid over the window, once for each base composed.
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

  // Where the cell in column x, row y is in cells_.
  size_t cellIndex(int x, int y) const;

  BaseMark filed_;  // the base filed last
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::vector<uint32_t>> cells_;  // row by row
  std::vector<uint32_t> wide_;
};

}  // namespace gulpo
