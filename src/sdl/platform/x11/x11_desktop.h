// Where the scale comes from on X11: the density the desktop set (Xft.dpi,
// else the screen's size) and the frame the window manager puts around a
// window (_NET_FRAME_EXTENTS, asked for on a probe window). SDL 2.26 reports
// no density under X11, and its own connection to the server is out of reach
// before a window exists: a short connection of our own reads both.
#pragma once

#include "sdl/platform/platform.h"

namespace gulpo::sdl {

DesktopFacts x11Desktop();

}  // namespace gulpo::sdl
