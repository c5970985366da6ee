#!/bin/sh
# Builds the game with a fifth ghoul (GULPO_GHOULS=5) in a build folder of its
# own and runs its unit tests there: every ghoul drawn, moving and named in
# the state line. The tests that replay the four-ghoul game (golden
# scenarios, recordings, reference frames) are left out of that build.
# usage: scripts/five-ghouls-check.sh [build folder, default build-five]
# JOBS sets the parallel jobs (default 3); CMAKE_OPTIONS adds cmake options.
set -eu
cd "$(dirname "$0")/.."
dir=${1:-build-five}
jobs=${JOBS:-3}
# shellcheck disable=SC2086 # CMAKE_OPTIONS holds several words
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGULPO_GHOULS=5 -DGULPO_WERROR=ON \
  -DGULPO_BUILD_TESTS=ON -DGULPO_BUILD_BENCH=OFF ${CMAKE_OPTIONS:-} >/dev/null
cmake --build "$dir" -j "$jobs"
cd "$dir"
ctest -L unit --output-on-failure --timeout 300 -j "$jobs"
echo "five ghouls: the unit tests pass"
