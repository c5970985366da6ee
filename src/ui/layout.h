// Every control of the window frmGulpo, as laid out when the window opens.
// The names are the window's own: a type prefix (pct board, img image,
// lbl label) and, for a few, a name that says nothing of the role, so each
// carries its role here.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "board/maze.h"
#include "ui/controls.h"

namespace gulpo {

inline constexpr std::string_view kWindowCaption = "Gulpo (Esc to quit)";
inline constexpr int32_t kTwipsPerPixel = 15;   // at 96 dots per inch
inline constexpr int32_t kClientWidth = 5760;   // 384 pixels
inline constexpr int32_t kClientHeight = 7875;  // 525 pixels
inline constexpr Rgb kWindowBackground = kBlack;

struct Controls {
  Board pctBox;  // the board: holds the maze, the actors and two labels; enabled = keyboard on

  // Tiles, on the board. imgWall holds 0..236 and the portals 500 and 501.
  // Every way to change one goes through a non-const accessor, which gives
  // the tiles a new tilesStamp(): the screen learns that they changed from
  // that, rather than comparing hundreds of tiles at every tick.
  using Walls = std::array<Image, kLastDecorative + 1 + 2>;
  using Dots = std::array<Image, kDots>;
  const Walls& walls() const { return walls_; }
  const Dots& dots() const { return dots_; }
  Walls& editWalls() {
    touchTiles();
    return walls_;
  }
  Dots& editDots() {
    touchTiles();
    return dots_;
  }
  Image& imgWall(int index) { return editWalls()[static_cast<size_t>(wallSlot(index))]; }
  const Image& imgWall(int index) const { return walls_[static_cast<size_t>(wallSlot(index))]; }
  Image& imgDot(int index) { return editDots()[static_cast<size_t>(index)]; }
  const Image& imgDot(int index) const { return dots_[static_cast<size_t>(index)]; }
  // Tiles with the same stamp are the same: a copy keeps it, any change
  // takes one never given before.
  uint64_t tilesStamp() const { return tilesStamp_; }

  // Actors, on the board.
  Image imgGulpo;                                                               // the player
  std::array<Image, kGhoulCount> ghouls;                                        // imgGhoul1..., ghoul 1 first
  Image& ghoul(int number) { return ghouls[static_cast<size_t>(number - 1)]; }  // 1..kGhoulCount
  const Image& ghoul(int number) const { return ghouls[static_cast<size_t>(number - 1)]; }

  // Labels: lblStart and lblTimer on the board, the others on the window.
  Label lblStart;  // every banner: "Ready?", "Set...", "GO!", "OUCH!", "WON!", "LOST!"
  Label lblTimer;  // "Time Elapsed", shown only after the clock ran out
  Label Label2;    // the caption "Score" over lblScore
  Label lblScore;  // the score readout
  Label Label3;    // the caption "Time" over lblTime
  Label lblTime;   // the clock readout: clock units left, not time elapsed

  // Life icons, on the window ("vie": life), hidden from imgVie3 leftward.
  Image imgVie1, imgVie2, imgVie3;

  // Sprite holders: never shown; each holds one picture of the player, facing
  // up, down, left or right with the mouth open (On) or closed (Off).
  Image imgUpOn, imgUpOff, imgDownOn, imgDownOff, imgLeftOn, imgLeftOff, imgRightOn, imgRightOff;

 private:
  static int wallSlot(int index) { return index < kLeftPortal ? index : index - kLeftPortal + kLastDecorative + 1; }
  static uint64_t newTilesStamp() {
    static std::atomic<uint64_t> last{0};
    return ++last;
  }
  void touchTiles() { tilesStamp_ = newTilesStamp(); }

  Walls walls_;
  Dots dots_;
  uint64_t tilesStamp_ = newTilesStamp();
};

// A sprite by its name, as scripts and the state line give it.
struct NamedSprite {
  std::string_view name;
  int ghoul;  // its ghoul from 1, or 0 for the player

  Image& in(Controls& ui) const { return ghoul ? ui.ghoul(ghoul) : ui.imgGulpo; }
  const Image& in(const Controls& ui) const { return ghoul ? ui.ghoul(ghoul) : ui.imgGulpo; }
};

// Each ghoul's sprite, imgGhoul1 first.
inline constexpr auto kGhoulSprites = [] {
  std::array<NamedSprite, kGhoulCount> sprites{};
  for (int n = 1; n <= kGhoulCount; ++n)
    sprites[static_cast<size_t>(n - 1)] = {kGhoulNames<"imgGhoul">[static_cast<size_t>(n - 1)], n};
  return sprites;
}();

// The player's sprite, by name.
inline constexpr NamedSprite kPlayerSprite{"imgGulpo", 0};

// The order in which the ghouls are drawn, bottom first: each is drawn over
// the ones before it, so where two overlap (in the house, or in one
// corridor) the later one shows. The four go 1, 2, 4, 3 as the window stacks
// them, ghoul 3 topmost; a fifth goes on top of them. A build with fewer
// ghouls keeps the order of those it has.
inline constexpr auto kGhoulDrawOrder = [] {
  constexpr auto rows = std::to_array({1, 2, 4, 3, 5});
  std::array<int, kGhoulCount> order{};
  std::array<bool, kGhoulCount + 1> seen{};
  size_t n = 0;
  for (int ghoul : rows) {
    if (ghoul > kGhoulCount) continue;
    if (n == order.size() || seen[static_cast<size_t>(ghoul)]) throw "a ghoul is drawn twice";
    seen[static_cast<size_t>(ghoul)] = true;
    order[n++] = ghoul;
  }
  if (n != order.size()) throw "the drawing order has no row for every ghoul";
  return order;
}();

Controls initialLayout();

}  // namespace gulpo
