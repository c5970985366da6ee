// Arbitrary bytes as a script of keys and time against the logic core
// (core_input.h says how they are read); any broken invariant, or a key that
// ends the program when it must not (or fails to), aborts with the state
// that broke. gulpo-core-input-script turns such an input into a gulpo-sim
// recording.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "checked_window.h"
#include "core_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gulpo::CheckedWindow cw(gulpo::fuzz::coreInputSeed(data, size));
  gulpo::fuzz::playCoreInput(cw, data, size, nullptr);
  if (cw.failed()) {
    std::fprintf(stderr, "broken: %s\n", cw.failure().c_str());
    std::abort();
  }
  return 0;
}
