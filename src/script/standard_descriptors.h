// Descriptors 0, 1 and 2 held from the start. Were one of them closed (a
// program started with `2>&-`), the next file opened would take its number:
// a recording would receive whatever a library prints on standard error.
#pragma once

namespace gulpo::sim {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, the
// wrong way round (standard input for writing, the outputs for reading), so
// that it still fails as a closed one does (EBADF) and a program that
// reports a failed write still does. Call first thing in main, before
// anything opens a file.
void holdStandardDescriptors();

}  // namespace gulpo::sim
