// The command line's words for recording a game and playing one back.
#pragma once

#include "sdl/front_end.h"

namespace gulpo::sdl {

// Takes `--record FILE` or `--replay FILE` at argv[i] into `options`,
// moving `i` onto FILE. False for any other word, a missing FILE, an option
// given twice, or both options together.
bool takeRecordOption(int argc, const char* const* argv, int& i, FrontEndOptions& options);

}  // namespace gulpo::sdl
