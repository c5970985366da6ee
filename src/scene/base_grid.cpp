#include "scene/base_grid.h"

#include <algorithm>

namespace gulpo {

namespace {

// The cells from `first` to `last` that a rectangle covers along one axis.
void cellSpan(int start, int length, int cells, int cell, int& first, int& last) {
  first = std::clamp(start / cell, 0, cells - 1);
  last = std::clamp((start + length - 1) / cell, 0, cells - 1);
}

}  // namespace

size_t BaseGrid::cellIndex(int x, int y) const {
  return static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x);
}

void BaseGrid::follow(const Scene& scene) {
  if (filed_.holds(scene)) return;
  filed_.mark(scene);
  const PixelRect& client = scene.base.client;
  columns_ = std::max(1, (client.x + client.w + kCell - 1) / kCell);
  rows_ = std::max(1, (client.y + client.h + kCell - 1) / kCell);
  cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), {});
  wide_.clear();
  for (size_t i = 0; i < scene.baseEnd; ++i) {
    const DrawOp& op = scene.ops[i];
    const PixelRect r = intersect(op.rect, op.clip);
    if (empty(r)) continue;
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    cellSpan(r.x, r.w, columns_, kCell, x0, x1);
    cellSpan(r.y, r.h, rows_, kCell, y0, y1);
    const auto index = static_cast<uint32_t>(i);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMostCells) {
      wide_.push_back(index);
      continue;
    }
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) cells_[cellIndex(x, y)].push_back(index);
    }
  }
}

void BaseGrid::find(const PixelRect& area, std::vector<uint32_t>& found) const {
  found = wide_;
  if (cells_.empty() || empty(area)) return;
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
  cellSpan(area.x, area.w, columns_, kCell, x0, x1);
  cellSpan(area.y, area.h, rows_, kCell, y0, y1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const std::vector<uint32_t>& cell = cells_[cellIndex(x, y)];
      found.insert(found.end(), cell.begin(), cell.end());
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

}  // namespace gulpo
