// How many times over the window draws its 96-dpi layout on a dense screen:
// pure arithmetic on what the desktop reports, so that it can be tested
// without a display.
#pragma once

#include <optional>
#include <string_view>

namespace gulpo {

inline constexpr double kBaseDpi = 96.0;  // the layout's own density: 15 twips a pixel

struct PixelSize {
  int w = 0;
  int h = 0;
};

// What a window manager's frame adds around a window when it reports none
// of its size: room for a title bar and borders at 96 dpi, grown with the
// window's scale, as desktops grow their frames with their density.
inline constexpr PixelSize kFrameAllowance{16, 48};

// floor(dpi / 96), at least 1, and lowered while the window at that scale,
// with its frame, would not fit `usable` (the screen less its panels; 0 by 0:
// unknown, no limit). `window` is the client size at scale 1; `frame` the
// frame's total width and height as the window manager reports it, or
// nothing for kFrameAllowance.
int windowScale(double dpi, PixelSize window, PixelSize usable, std::optional<PixelSize> frame = std::nullopt);

// `scale`, lowered while the window at that scale, with its frame, would not
// fit `usable` (as windowScale does); never below 1.
int fittingScale(int scale, PixelSize window, PixelSize usable, std::optional<PixelSize> frame = std::nullopt);

// The value of an Xft.dpi resource ("192", "144.5"); nothing for text that is
// no positive number.
std::optional<double> parseDpiResource(std::string_view text);

// Dots per inch from a screen's width in pixels and in millimetres. X reports
// whole millimetres, so the quotient is off by a fraction of a dot (2560
// pixels on 339 mm gives 191.8): it is rounded to whole dots per inch, or
// a screen set to 192 dpi could come out at scale 1. Nothing for no size.
std::optional<double> dpiFromScreenSize(int pixels, int millimetres);

}  // namespace gulpo
