// The scale the game window takes on the desktop it opens on.
#pragma once

namespace gulpo::sdl {

class Platform;

// Whole multiples of 96 dots per inch for a window whose client area is
// `width` by `height` pixels at 96 dpi: from the dots per inch the desktop
// has set, as far as the screen has room for it. 1 without a display that
// reports a density (SDL's dummy driver), and where the compositor scales
// windows itself (Wayland). Needs SDL's video started.
int desktopScale(const Platform& platform, int width, int height);

// `asked` (a whole multiple, at least 1) in place of the desktop's density,
// lowered as far as the screen needs. On Wayland the compositor's output
// scale still applies on top of it.
int askedScale(const Platform& platform, int asked, int width, int height);

}  // namespace gulpo::sdl
