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

void BaseGrid::follow(const Scene& scene) {
  if (filed_.holds(scene)) return;
  const bool kept = scene.base.client == client_ && refind(scene);
  filed_.mark(scene);
  if (!kept) file(scene);
}

bool BaseGrid::refind(const Scene& scene) {
  // Both rise by id: walked side by side, the filed ones missing from the
  // scene are gone.
  size_t at = 0;
  for (size_t i = 0; i < scene.baseEnd; ++i) {
    const DrawOp& op = scene.ops[i];
    const PixelRect r = intersect(op.rect, op.clip);
    if (empty(r)) continue;
    while (at < ids_.size() && ids_[at] < op.id) indices_[at++] = kGone;
    if (at == ids_.size() || ids_[at] != op.id || !(footprints_[at] == r)) return false;
    indices_[at++] = static_cast<uint32_t>(i);
  }
  while (at < ids_.size()) indices_[at++] = kGone;
  return true;
}

void BaseGrid::file(const Scene& scene) {
  client_ = scene.base.client;
  columns_ = std::max(1, (client_.x + client_.w + kCell - 1) / kCell);
  rows_ = std::max(1, (client_.y + client_.h + kCell - 1) / kCell);
  const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
  // Filed by counting: how many operations each cell holds, then where each
  // cell's run starts, then the operations into their runs in rising order.
  // The storage is kept from one filing to the next.
  starts_.assign(cells + 1, 0);
  ids_.clear();
  footprints_.clear();
  indices_.clear();
  wide_.clear();
  covered_.clear();
  ids_.reserve(scene.baseEnd);
  footprints_.reserve(scene.baseEnd);
  indices_.reserve(scene.baseEnd);
  covered_.reserve(scene.baseEnd);
  for (size_t i = 0; i < scene.baseEnd; ++i) {
    const DrawOp& op = scene.ops[i];
    const PixelRect r = intersect(op.rect, op.clip);
    if (empty(r)) continue;
    const auto position = static_cast<uint32_t>(ids_.size());
    ids_.push_back(op.id);
    footprints_.push_back(r);
    indices_.push_back(static_cast<uint32_t>(i));
    Covered c{position, 0, 0, 0, 0};
    cellSpan(r.x, r.w, columns_, kCell, c.x0, c.x1);
    cellSpan(r.y, r.h, rows_, kCell, c.y0, c.y1);
    if ((c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1) > kMostCells) {
      wide_.push_back(position);
      continue;
    }
    covered_.push_back(c);
    for (int y = c.y0; y <= c.y1; ++y) {
      for (int x = c.x0; x <= c.x1; ++x) ++starts_[cellIndex(x, y) + 1];
    }
  }
  for (size_t cell = 1; cell <= cells; ++cell) starts_[cell] += starts_[cell - 1];
  entries_.resize(starts_[cells]);
  // Each cell's next free place: starts_ shifted by one, put right below.
  for (const Covered& c : covered_) {
    for (int y = c.y0; y <= c.y1; ++y) {
      for (int x = c.x0; x <= c.x1; ++x) entries_[starts_[cellIndex(x, y)]++] = c.position;
    }
  }
  // Each cell's place has moved to where the next cell starts: back by one.
  std::copy_backward(starts_.begin(), starts_.end() - 1, starts_.end());
  starts_[0] = 0;
}

void BaseGrid::find(const PixelRect& area, std::vector<uint32_t>& found) const {
  found.clear();
  for (const uint32_t position : wide_) add(position, found);
  if (starts_.size() < 2 || empty(area)) return;
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
  cellSpan(area.x, area.w, columns_, kCell, x0, x1);
  cellSpan(area.y, area.h, rows_, kCell, y0, y1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const size_t cell = cellIndex(x, y);
      for (uint32_t at = starts_[cell]; at < starts_[cell + 1]; ++at) add(entries_[at], found);
    }
  }
  // Places rise as the operations do, so indices sort as places would.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

}  // namespace gulpo
