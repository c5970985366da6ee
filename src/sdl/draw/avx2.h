// The canvas's copy loops have a form for processors with AVX2, compiled
// apart (the build targets the plain x86-64 set) and chosen when called.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#define GULPO_AVX2_LOOPS 1
#include <immintrin.h>

namespace gulpo::sdl {

// Asked of the processor once.
inline bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") != 0;
  return has;
}

}  // namespace gulpo::sdl

#define GULPO_AVX2 __attribute__((target("avx2")))
#endif
