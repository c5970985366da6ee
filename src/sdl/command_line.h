// The game's command line: --help, --version, and --record FILE or
// --replay FILE.
#pragma once

#include <cstdio>

#include "sdl/front_end.h"

namespace gulpo::sdl {

// What the command line asks for.
enum class Command { Play, Help, Version, Misuse };

// Fills `options` with what the words ask for when they ask to play.
Command parseCommandLine(int argc, const char* const* argv, FrontEndOptions& options);

void printUsage(std::FILE* to);
void printVersion(std::FILE* to);

}  // namespace gulpo::sdl
