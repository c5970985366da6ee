// The canvas's copy loops have an AVX2 form and a plain one, for processors
// without it: a table run under this fixture checks the AVX2 forms (where
// this processor has them) and then the plain ones.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "sdl/draw/avx2.h"

namespace gulpo::sdl {

class EitherLoops : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { avx2Off() = GetParam(); }
  void TearDown() override { avx2Off() = false; }
};

inline std::string loopsName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Plain" : "Avx2"; }

}  // namespace gulpo::sdl

// Runs `suite`'s tables under both forms.
#define GULPO_EITHER_LOOPS(suite) \
  INSTANTIATE_TEST_SUITE_P(Loops, suite, ::testing::Values(false, true), ::gulpo::sdl::loopsName)
