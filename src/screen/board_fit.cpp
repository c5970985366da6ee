#include "screen/board_fit.h"

#include <algorithm>

namespace gulpo {

BoardPlacement fitBoard(PixelSize layout, PixelSize area) {
  if (layout.w <= 0 || layout.h <= 0) return {};
  const int scale = std::max(1, std::min(area.w / layout.w, area.h / layout.h));
  // A smaller area shows the top left corner, as a window that is too small does.
  return {scale, std::max(0, (area.w - layout.w * scale) / 2), std::max(0, (area.h - layout.h * scale) / 2)};
}

}  // namespace gulpo
