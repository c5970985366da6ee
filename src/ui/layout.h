// Every control of the window frmGulpo, as laid out when the window opens.
// The names are the window's own: a type prefix (pct board, img image,
// lbl label) and, for a few, a name that says nothing of the role, so each
// carries its role here.
#pragma once

#include <array>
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
  std::array<Image, kLastDecorative + 1 + 2> walls;
  std::array<Image, kDots> dots;
  Image& imgWall(int index) { return walls[static_cast<size_t>(wallSlot(index))]; }
  const Image& imgWall(int index) const { return walls[static_cast<size_t>(wallSlot(index))]; }
  Image& imgDot(int index) { return dots[static_cast<size_t>(index)]; }
  const Image& imgDot(int index) const { return dots[static_cast<size_t>(index)]; }

  // Actors, on the board.
  Image imgGulpo;  // the player
  Image imgGhoul1, imgGhoul2, imgGhoul3, imgGhoul4;
  Image& ghoul(int number);  // 1..kGhoulCount
  const Image& ghoul(int number) const;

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
};

// A sprite by its name, as scripts and the state line give it.
struct NamedSprite {
  std::string_view name;
  Image Controls::*image;
};

// Each ghoul's sprite, ghoul 1 first.
inline constexpr std::array<NamedSprite, kGhoulCount> kGhoulSprites{{
    {"imgGhoul1", &Controls::imgGhoul1},
    {"imgGhoul2", &Controls::imgGhoul2},
    {"imgGhoul3", &Controls::imgGhoul3},
    {"imgGhoul4", &Controls::imgGhoul4},
}};

// The player's sprite, by name.
inline constexpr NamedSprite kPlayerSprite{"imgGulpo", &Controls::imgGulpo};

Controls initialLayout();

}  // namespace gulpo
