/*
 * Reads a window property as a list of 32-bit items, copying Xlib's long-sized values into a
 * vector.
 */
#include "sdl/platform/x11/x11_property.h"

namespace gulpo::sdl {

std::optional<std::vector<unsigned long>> readProperty32(Display* display, Window window, Atom property, Atom type,
                                                         long maxItems) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, maxItems, False, type, &actualType, &format, &count, &after,
                         &data) != Success) {
    return std::nullopt;
  }
  std::vector<unsigned long> items;
  // Anything but a match of type and 32-bit format leaves the list empty; format-32 items arrive
  // as one long each, so they copy straight across.
  if (data != nullptr && actualType == type && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

}  // namespace gulpo::sdl
