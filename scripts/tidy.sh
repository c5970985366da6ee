#!/bin/sh
# clang-tidy (.clang-tidy's checks) over src/ and tools/, with the compile
# commands of a build folder (default build-clang, as scripts/clang-check.sh
# leaves it; any build folder configured by this project has them). Fails
# when it finds anything, so that CI keeps the tree clean.
# usage: scripts/tidy.sh [BUILD_DIR] [JOBS]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-clang}
jobs=${2:-$(nproc)}
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json: configure that build first" >&2; exit 2; }
report=$(mktemp)
trap 'rm -f "$report"' EXIT
run-clang-tidy-14 -quiet -p "$build" -j "$jobs" "$(pwd)/(src|tools)/" >"$report" 2>&1 || true
if grep -E "(warning|error):" "$report"; then
  echo "tidy: the findings above need a look" >&2
  exit 1
fi
echo "tidy: no findings"
