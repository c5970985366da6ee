// The game's own texts (usage, help, version) written so that a failed write
// is told rather than lost, as with a full disk or a closed standard output.
#pragma once

#include <cstdio>

namespace gulpo::host {

// Flushes `to` (named `name` in a message, e.g. "standard output") and
// returns `status` if everything written to it got out; otherwise prints one
// line naming the failed write and the system's reason on standard error and
// returns 1.
int finishOutput(std::FILE* to, const char* name, int status);

}  // namespace gulpo::host
