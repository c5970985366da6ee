// Colour helpers for drawing: opaque colours from #RRGGBB and stepped blends
// that keep each picture to a small palette.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/pictures.h"

namespace gulpo::art {

inline constexpr Rgba kTransparent{0, 0, 0, 0};

// The opaque colour #RRGGBB.
constexpr Rgba opaque(uint32_t rgb) {
  return Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

inline double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

// Rounds t (0..1) down to one of `levels` evenly spaced steps, so a gradient
// uses few palette entries; 0 and 1 stay exact.
inline double stepped(double t, int levels) { return std::round(clamp01(t) * (levels - 1)) / (levels - 1); }

// The colour a fraction t of the way from `from` to `to`; t 0 gives `from`
// and t 1 gives `to` exactly.
inline Rgba blend(Rgba from, Rgba to, double t) {
  t = clamp01(t);
  auto channel = [t](uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(std::lround(a + (static_cast<double>(b) - a) * t));
  };
  return Rgba{channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

}  // namespace gulpo::art
