#!/bin/sh
# The game and its tests built with clang, warnings as errors, and the unit
# tests run in that build: a second compiler's view of the same code.
# usage: scripts/clang-check.sh [JOBS]   (build folder: build-clang)
set -eu
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
unset MAKEFLAGS MFLAGS MAKELEVEL  # builds with the -j given here, not in the jobs of a make that called this
cmake --preset clang >/dev/null
cmake --build --preset clang -j "$jobs"
ctest --preset clang-unit -j "$jobs"
