/*
 * Maps player pictures to their sprite holders' names and writes colours as hex text.
 */
#include "ui/controls.h"

#include <cstdio>

namespace gulpo {

std::string_view holderName(Picture picture) {
  switch (picture) {
    case Picture::UpOn: return "imgUpOn";
    case Picture::UpOff: return "imgUpOff";
    case Picture::DownOn: return "imgDownOn";
    case Picture::DownOff: return "imgDownOff";
    case Picture::LeftOn: return "imgLeftOn";
    case Picture::LeftOff: return "imgLeftOff";
    case Picture::RightOn: return "imgRightOn";
    case Picture::RightOff: return "imgRightOff";
    // Pictures such as Wall and Dot, which no holder owns.
    default: return "";
  }
}

std::string toHex(Rgb colour) {
  // Room for '#', six digits and the null: kOrange gives "#FF8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
  return text;
}

}  // namespace gulpo
