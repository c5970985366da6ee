// The game's command line: it takes no options but --help and --version.
#pragma once

#include <cstdio>

namespace gulpo::sdl {

// What the command line asks for.
enum class Command { Play, Help, Version, Misuse };

Command parseCommandLine(int argc, const char* const* argv);

void printUsage(std::FILE* to);
void printVersion(std::FILE* to);

}  // namespace gulpo::sdl
