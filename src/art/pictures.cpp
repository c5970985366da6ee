// Placeholder artwork: flat squares, until the real pictures are drawn.
#include "art/pictures.h"

#include <array>

namespace gulpo::art {

namespace {

Bitmap flat(int size, Rgba colour) {
  Bitmap b;
  b.width = b.height = size;
  b.pixels.assign(static_cast<size_t>(size) * size, colour);
  return b;
}

}  // namespace

const Bitmap& picture(Picture which) {
  static const std::array<Bitmap, 15> all = [] {
    std::array<Bitmap, 15> a{};
    a[static_cast<int>(Picture::Wall)] = flat(22, {8, 115, 255, 255});
    a[static_cast<int>(Picture::Dot)] = flat(96, {255, 255, 0, 255});
    for (Picture p : {Picture::UpOn, Picture::UpOff, Picture::DownOn, Picture::DownOff, Picture::LeftOn,
                      Picture::LeftOff, Picture::RightOn, Picture::RightOff}) {
      a[static_cast<int>(p)] = flat(22, {255, 247, 24, 255});
    }
    a[static_cast<int>(Picture::Ghoul1)] = flat(22, {16, 0, 255, 255});
    a[static_cast<int>(Picture::Ghoul2)] = flat(22, {24, 132, 49, 255});
    a[static_cast<int>(Picture::Ghoul3)] = flat(22, {255, 255, 16, 255});
    a[static_cast<int>(Picture::Ghoul4)] = flat(22, {255, 0, 0, 255});
    return a;
  }();
  return all[static_cast<int>(which)];
}

const Bitmap& windowIcon() {
  static const Bitmap icon = flat(32, {255, 153, 0, 255});
  return icon;
}

}  // namespace gulpo::art
