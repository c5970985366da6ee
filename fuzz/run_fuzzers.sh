#!/usr/bin/env bash
# Builds the fuzzers with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in a build of their own, then runs them side by
# side for a bounded time each. The core fuzzer starts from fuzz/corpus/core;
# the script fuzzer from fuzz/corpus/script and every golden scenario's script
# (gathered by the build into BUILD_DIR/seeds/scenarios). New inputs collect in
# BUILD_DIR/corpus/, any crash in BUILD_DIR/artifacts/.
# usage: run_fuzzers.sh BUILD_DIR SECONDS_EACH [SEED [CMAKE_OPTION...]]   (SEED 0: a new one each run)
set -euo pipefail
build=${1:-build-fuzz} seconds=${2:-30} seed=${3:-0}
shift $(($# < 3 ? $# : 3))
unset MAKEFLAGS MFLAGS MAKELEVEL  # builds with the -j given here, not in the jobs of a make that called this
cd "$(dirname "$0")/.."

CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGULPO_BUILD_FUZZERS=ON \
  -DGULPO_SANITIZE=address,undefined -DGULPO_HARDENING=OFF \
  -DGULPO_BUILD_SDL=OFF -DGULPO_BUILD_TESTS=OFF -DGULPO_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j "$(nproc)" --target gulpo_core_fuzzer gulpo_script_fuzzer gulpo-core-input-script

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
mkdir -p "$build/artifacts"

# fuzz NAME SEED_DIR...: one fuzzer for the set time; its output goes to its log.
fuzz() {
  local name=$1; shift
  local extra=()
  [ -f "fuzz/$name.dict" ] && extra+=("-dict=fuzz/$name.dict")
  mkdir -p "$build/corpus/$name"
  "$build/gulpo_${name}_fuzzer" -max_total_time="$seconds" -seed="$seed" -timeout=20 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" "${extra[@]}" \
    "$build/corpus/$name" "$@" >"$build/gulpo_${name}_fuzzer.log" 2>&1
}

fuzz core fuzz/corpus/core & core=$!
fuzz script fuzz/corpus/script "$build/seeds/scenarios" & script=$!

status=0
for name in core script; do
  log=$build/gulpo_${name}_fuzzer.log
  if wait "${!name}"; then
    echo "$name fuzzer: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log"), no fault"
  else
    status=1
    tail -n 40 "$log"
    echo "$name fuzzer found a fault; the input is in $build/artifacts/; replay it with: $build/gulpo_${name}_fuzzer <input>" >&2
  fi
done
exit $status
