// The canvas's copy loops have a form for processors with AVX2, compiled
// apart (the build targets the plain x86-64 set) and chosen when called.
#pragma once

namespace gulpo::sdl {

// Tests turn the AVX2 forms off, to check the plain ones on any processor.
inline bool& avx2Off() {
  static bool off = false;
  return off;
}

}  // namespace gulpo::sdl

#if defined(__x86_64__) && defined(__GNUC__)
#define GULPO_AVX2_LOOPS 1
#include <immintrin.h>

namespace gulpo::sdl {

// Asked of the processor once.
inline bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") != 0;
  return has && !avx2Off();
}

}  // namespace gulpo::sdl

#define GULPO_AVX2 __attribute__((target("avx2")))
#endif
