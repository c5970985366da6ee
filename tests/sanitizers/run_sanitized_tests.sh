#!/usr/bin/env bash
# Builds the logic core, the tools and the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build of their own and runs every test
# there: the unit, invariant, soak and scenario tests. Any sanitizer report
# stops the process that made it, and so fails its test.
# usage: run_sanitized_tests.sh BUILD_DIR JOBS [CMAKE_OPTION...]
set -euo pipefail
build=${1:-build-asan} jobs=${2:-$(nproc)}
shift $(($# < 2 ? $# : 2))
unset MAKEFLAGS MFLAGS MAKELEVEL  # builds with the -j given here, not in the jobs of a make that called this
cd "$(dirname "$0")/../.."

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGULPO_SANITIZE=address,undefined -DGULPO_HARDENING=OFF \
  -DGULPO_BUILD_SDL=OFF -DGULPO_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
# A test without a time limit of its own gets 300 s, so that a hang fails.
cd "$build" && ctest --output-on-failure --timeout 300 -j "$jobs"
