// Helpers for checking pictures pixel by pixel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>

#include "art/pictures.h"

namespace gulpo::art {

// Shows a pixel as #RRGGBB, or as "transparent", in failure messages.
inline void PrintTo(const Rgba& c, std::ostream* os) {
  if (c.a == 0) {
    *os << "transparent";
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  *os << text;
  if (c.a != 255) *os << "/" << int{c.a};
}

}  // namespace gulpo::art

namespace gulpo::art_test {

using art::Bitmap;
using art::Rgba;

constexpr Rgba rgb(uint32_t hex) {
  return Rgba{static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex), 255};
}

inline bool transparent(const Bitmap& b, int x, int y) { return b.at(x, y).a == 0; }

// Whether the pixel lies on the figure's edge: next to a transparent pixel
// or the frame.
inline bool onEdge(const Bitmap& b, int x, int y) {
  if (transparent(b, x, y)) return false;
  if (x == 0 || y == 0 || x == b.width - 1 || y == b.height - 1) return true;
  return transparent(b, x - 1, y) || transparent(b, x + 1, y) || transparent(b, x, y - 1) || transparent(b, x, y + 1);
}

// Whether c lies between the colours a and b in every channel.
inline bool between(Rgba c, Rgba a, Rgba b) {
  auto within = [](int v, int p, int q) { return v >= std::min(p, q) && v <= std::max(p, q); };
  return within(c.r, a.r, b.r) && within(c.g, a.g, b.g) && within(c.b, a.b, b.b);
}

inline int brightness(Rgba c) { return c.r + c.g + c.b; }

// The smallest box around the opaque pixels.
struct Box {
  int left;
  int top;
  int right;   // inclusive
  int bottom;  // inclusive
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

inline Box opaqueBox(const Bitmap& b) {
  Box box{b.width, b.height, -1, -1};
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      if (transparent(b, x, y)) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

}  // namespace gulpo::art_test
