/*
 * Lays pictures side by side on one opaque black RGBA bitmap, each pixel flattened over black and
 * enlarged to a scale-by-scale square. The sheet size is measured first, then each picture is
 * copied in at a running left offset.
 */
#include "contact_sheet.h"

#include <algorithm>

namespace gulpo::art_tool {

namespace {

// The colour of a pixel laid over opaque black.
art::Rgba overBlack(art::Rgba c) {
  // Rounds to nearest: red 255 at alpha 128 gives (32640 + 127) / 255 = 128.
  auto channel = [&c](uint8_t v) { return static_cast<uint8_t>((v * c.a + 127) / 255); };
  return art::Rgba{channel(c.r), channel(c.g), channel(c.b), 255};
}

}  // namespace

art::Bitmap contactSheet(const std::vector<const art::Bitmap*>& pictures, int scale, int gap) {
  // Two pictures 10 and 12 wide with gap 4 give 4 + 14 + 16 = 34; no pictures leave a gap-wide,
  // 2*gap-high black sheet.
  int width = gap;
  int height = 0;
  for (const art::Bitmap* p : pictures) {
    width += p->width + gap;
    height = std::max(height, p->height);
  }
  height += 2 * gap;

  art::Bitmap sheet;
  sheet.width = width * scale;
  sheet.height = height * scale;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height), art::Rgba{0, 0, 0, 255});

  int left = gap;
  for (const art::Bitmap* p : pictures) {
    for (int y = 0; y < p->height; ++y) {
      for (int x = 0; x < p->width; ++x) {
        art::Rgba colour = overBlack(p->at(x, y));
        for (int sy = 0; sy < scale; ++sy) {
          size_t row = static_cast<size_t>((gap + y) * scale + sy) * static_cast<size_t>(sheet.width);
          std::fill_n(sheet.pixels.begin() + static_cast<std::ptrdiff_t>(row + static_cast<size_t>((left + x) * scale)),
                      scale, colour);
        }
      }
    }
    left += p->width + gap;
  }
  return sheet;
}

}  // namespace gulpo::art_tool
