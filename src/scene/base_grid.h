// Finds the operations of a scene's base (background, board, tiles) that lie
// under an area without looking at each of the hundreds: they are filed by
// the cells of a coarse grid over the window. A base that only lost
// operations since (a dot eaten) keeps the grid: each filed operation is
// only told where it now is, or that it is gone.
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
  static constexpr uint32_t kGone = UINT32_MAX;

  // Where the cell in column x, row y is in starts_.
  size_t cellIndex(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x);
  }
  // Whether every operation of the base in `scene` that puts pixels
  // anywhere is one filed, at the place it was filed at; if so, the filed
  // operations learn their indices in `scene`.
  bool refind(const Scene& scene);
  // Files the base of `scene` anew.
  void file(const Scene& scene);
  // The filed operation at `position`, as an index into the scene's ops, into `found` unless gone.
  void add(uint32_t position, std::vector<uint32_t>& found) const {
    if (indices_[position] != kGone) found.push_back(indices_[position]);
  }

  BaseMark filed_;  // the base filed last
  PixelRect client_;
  int columns_ = 0;
  int rows_ = 0;
  // Every operation filed, by its place in the filing (rising with the
  // operations' order): its id, where it puts pixels, and its index in the
  // base followed last (kGone: not in it).
  std::vector<uint32_t> ids_;
  std::vector<PixelRect> footprints_;
  std::vector<uint32_t> indices_;
  // The cells an operation covers, between the two passes of filing.
  struct Covered {
    uint32_t position;
    int x0, x1, y0, y1;
  };
  // The operations of cell c, by their places, rising, are
  // entries_[starts_[c], starts_[c + 1]): one array for all the cells,
  // filled after counting what each holds.
  std::vector<uint32_t> starts_;  // row by row, then where the last cell ends
  std::vector<uint32_t> entries_;
  std::vector<uint32_t> wide_;
  std::vector<Covered> covered_;
};

}  // namespace gulpo
