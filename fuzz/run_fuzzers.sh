#!/usr/bin/env bash
# Builds the fuzzers with clang and libFuzzer in a build of their own, then
# runs each for a bounded time from its seed corpus in fuzz/corpus/. New
# inputs collect in BUILD_DIR/corpus/, any crash in BUILD_DIR/artifacts/.
# usage: run_fuzzers.sh BUILD_DIR SECONDS_EACH [SEED]   (SEED 0: a new one each run)
set -euo pipefail
build=${1:-build-fuzz} seconds=${2:-30} seed=${3:-0}
cd "$(dirname "$0")/.."

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGULPO_BUILD_SDL=OFF -DGULPO_BUILD_TESTS=OFF -DGULPO_HARDENING=OFF \
  -DGULPO_BUILD_BENCH=OFF -DGULPO_BUILD_FUZZERS=ON "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
cmake --build "$build" -j "$(nproc)" --target gulpo_core_fuzzer gulpo_script_fuzzer

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
mkdir -p "$build/artifacts"
status=0
for name in core script; do
  fuzzer=$build/gulpo_${name}_fuzzer log=$build/gulpo_${name}_fuzzer.log
  mkdir -p "$build/corpus/$name"
  extra=()
  [ -f "fuzz/$name.dict" ] && extra+=("-dict=fuzz/$name.dict")
  if "$fuzzer" -max_total_time="$seconds" -seed="$seed" -timeout=20 -max_len=4096 -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$name-" "${extra[@]}" "$build/corpus/$name" "fuzz/corpus/$name" >"$log" 2>&1; then
    echo "$name fuzzer: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log"), no fault"
  else
    status=1
    tail -n 40 "$log"
    echo "$name fuzzer found a fault; the input is in $build/artifacts/; replay it with: $fuzzer <input>" >&2
  fi
done
exit $status
