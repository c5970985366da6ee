// A window's property as the game reads them all: 32-bit items (atoms,
// windows, cardinals), which Xlib hands over as longs.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

namespace gulpo::sdl {

// Up to `maxItems` items of `property` on `window`, of `type` in 32-bit
// format. Empty where the property is absent or of another type or format;
// nothing where the server refused the request (a window that is gone, say,
// which the error handler then hears of).
std::optional<std::vector<unsigned long>> readProperty32(Display* display, Window window, Atom property, Atom type,
                                                         long maxItems);

}  // namespace gulpo::sdl
