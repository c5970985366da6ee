// The invariants of the logic core: what holds between any two events, after
// any keys at any times, in every phase of the game.
#pragma once

#include <string>
#include <vector>

#include "window/window_record.h"

namespace gulpo {

// Every invariant that the window breaks right now, one line each naming the
// invariant and the values that break it; empty when all hold.
std::vector<std::string> brokenInvariants(const WindowRecord& w);

}  // namespace gulpo
