// The game's command line: --help (or -h) and --version alone, or the
// options that change how the window is shown and that record a game or play
// one back. A word the game does not take is a usage error that names it.
// An option's value that looks like an option (--record --fullscreen) is
// refused as a likely slip; it is taken when written --record=VALUE or after
// a `--` of its own (--record -- --odd-name).
#pragma once

#include <cstdio>
#include <string>

namespace gulpo::host {

// What the command line asks for.
enum class Command { Play, Help, Version, Misuse };

// The multiples of 96 dpi that --scale takes.
inline constexpr int kMinScaleOption = 1;
inline constexpr int kMaxScaleOption = 8;

struct CommandLine {
  Command command = Command::Play;
  // --scale N: the window at N times 96 dpi; 0: as the desktop's density has
  // it (--scale auto, or no --scale).
  int scale = 0;
  // Whether --scale was given, auto included: it then replaces the scale
  // remembered from an earlier run.
  bool scaleGiven = false;
  // --fullscreen: the game starts filling the screen.
  bool fullscreen = false;
  // --mute: the game starts with the sound off.
  bool mute = false;
  // --record FILE: the game written to FILE as it is played.
  std::string recordPath;
  // --replay FILE: a recorded game played back in place of a new one.
  std::string replayPath;
  // For Misuse: one line that names the wrong word, without a newline.
  std::string error;
};

CommandLine parseCommandLine(int argc, const char* const* argv);

void printUsage(std::FILE* to);
void printVersion(std::FILE* to);

}  // namespace gulpo::host
