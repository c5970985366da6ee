// The game on screen: opens the window, runs the real-time loop around the
// window model until the program ends, and closes everything again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gulpo::sdl {

// A scale that follows the desktop's dots per inch (see desktop_scale.h).
inline constexpr int kScaleFromDesktop = 0;

struct FrontEndOptions {
  // Whole multiples of 96 dots per inch; everything drawn scales with it.
  // kScaleFromDesktop: as the desktop sets its density. Any other is lowered
  // as far as the screen needs, with a line on standard error saying so.
  int scale = 1;
  // The scale is the one kept from an earlier run, not given on the command
  // line: said so when it has to be lowered.
  bool scaleRemembered = false;
  // Fills the screen from the start, as F11 does.
  bool fullscreen = false;
  // Starts with the sound off.
  bool mute = false;
  // Write the game to this file as it is played (empty: no recording).
  std::string recordPath;
  // Play this recording back in the window instead of a game (empty: none).
  std::string replayPath;
  // Told when the player turns fullscreen on or off, however it is asked for.
  std::function<void(bool on)> fullscreenChanged;
  // Told when the player turns the sound off or on (M).
  std::function<void(bool on)> muteChanged;
};

// Plays until Esc or the close box (or to the end of a recording played
// back); returns the program's exit status.
int runGame(uint64_t clockSeed, const FrontEndOptions& options = {});

}  // namespace gulpo::sdl
