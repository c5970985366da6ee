// The ghouls: one bell-shaped figure with a notched hem, eyes and a zigzag
// mouth, shaded as an upright cylinder in each ghoul's own pair of colours.
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "art/colour.h"
#include "art/drawings.h"
#include "game/ghoul_count.h"

namespace gulpo::art {

namespace {

constexpr int kSize = 22;
constexpr Rgba kInk = opaque(0x000000);  // outline, eyes and mouth
constexpr int kShadeLevels = 4;

// The figure, 18 wide and 21 tall: '#' body, 'o' eye, 'm' mouth, '.' empty.
// The outline is the body's own edge and is found by drawFigure.
constexpr int kFigureWidth = 18;
constexpr int kFigureHeight = 21;
// clang-format off
constexpr std::array<std::string_view, kFigureHeight> kFigure{
    "......#####.......",
    ".....########.....",
    "....##########....",
    "...############...",
    "...####o##o####...",
    "..#####o##o#####..",
    "..#####o##o#####..",
    "..##############..",
    "..##############..",
    ".################.",
    ".################.",
    ".####m#m#m#m#m###.",
    ".###m#m#m#m#m####.",
    ".################.",
    "##################",
    "##################",
    "##################",
    "##################",
    "######.####.######",
    "#####..####..#####",
    "####....##....####",
};
// clang-format on

// The light band down the middle is this far either side of the axis.
constexpr double kBandHalfWidth = 2.0;

struct Colouring {
  Rgba side;
  Rgba band;
  int left;  // the figure's place in the frame
  int top;
};

// Ghouls 1 to 5: blue, green, yellow, red, pink.
constexpr std::array<Colouring, kGhoulCount> kColourings = firstGhouls(std::to_array<Colouring>({
    {opaque(0x1000FF), opaque(0x08A5FF), 2, 1},
    {opaque(0x188431), opaque(0x73FF08), 3, 1},
    {opaque(0x394208), opaque(0xFFFF10), 2, 0},
    {opaque(0x841008), opaque(0xFF0000), 1, 0},
    {opaque(0x84105A), opaque(0xFF63D6), 2, 1},
}));

bool onFigure(int x, int y) {
  if (x < 0 || y < 0 || x >= kFigureWidth || y >= kFigureHeight) return false;
  return kFigure[static_cast<size_t>(y)][static_cast<size_t>(x)] != '.';
}

bool onOutline(int x, int y) {
  return onFigure(x, y) && (!onFigure(x - 1, y) || !onFigure(x + 1, y) || !onFigure(x, y - 1) || !onFigure(x, y + 1));
}

// Cylinder shading: how far a pixel is from the light band toward the side
// of its own row, 0 in the band and 1 at the side.
double darkness(int x, int y) {
  std::string_view row = kFigure[static_cast<size_t>(y)];
  double left = static_cast<double>(row.find_first_not_of('.'));
  double right = static_cast<double>(row.find_last_not_of('.')) + 1.0;
  double axis = (left + right) / 2.0;
  double sideDistance = (right - left) / 2.0 - 1.5;  // the last pixel inside the outline
  double distance = std::abs(x + 0.5 - axis);
  if (sideDistance <= kBandHalfWidth) return 0.0;
  return clamp01((distance - kBandHalfWidth) / (sideDistance - kBandHalfWidth));
}

}  // namespace

IndexedImage drawGhoul(int number) {
  if (number < 1 || number > static_cast<int>(kColourings.size())) throw std::out_of_range("no such ghoul");
  const Colouring& c = kColourings[static_cast<size_t>(number - 1)];
  IndexedImage ghoul(kSize, kSize);
  for (int y = 0; y < kFigureHeight; ++y) {
    for (int x = 0; x < kFigureWidth; ++x) {
      if (!onFigure(x, y)) continue;
      bool ink = kFigure[static_cast<size_t>(y)][static_cast<size_t>(x)] != '#' || onOutline(x, y);
      Rgba colour = ink ? kInk : blend(c.band, c.side, stepped(darkness(x, y), kShadeLevels));
      ghoul.paint(c.left + x, c.top + y, colour);
    }
  }
  return ghoul;
}

}  // namespace gulpo::art
