#!/bin/sh
# clang-tidy (.clang-tidy's checks) over src/ and tools/, with the compile
# commands of a build folder (default build-clang, as scripts/clang-check.sh
# leaves it; any build folder configured by this project has them).
# usage: scripts/tidy.sh [BUILD_DIR] [JOBS]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-clang}
jobs=${2:-$(nproc)}
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json: configure that build first" >&2; exit 2; }
exec run-clang-tidy-14 -quiet -p "$build" -j "$jobs" "$(pwd)/(src|tools)/"
