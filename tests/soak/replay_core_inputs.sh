#!/usr/bin/env bash
# Every core fuzzer input in the corpus, turned into a recording by
# gulpo-core-input-script, replays exactly in gulpo-sim: its closing
# checkpoint matches.
# usage: replay_core_inputs.sh GULPO_CORE_INPUT_SCRIPT GULPO_SIM CORPUS_DIR
set -uo pipefail
convert=$1 sim=$2 corpus=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
for input in "$corpus"/*; do
  if ! "$convert" "$input" >"$work/game.sim"; then
    echo "FAIL $(basename "$input"): the converter failed" >&2
    exit 1
  fi
  status=0
  "$sim" "$work/game.sim" >/dev/null 2>"$work/err" || status=$?
  if [ "$status" -ne 0 ] || ! grep -q "^gulpo-sim: the recording stops at .* before the game's end$" "$work/err"; then
    echo "FAIL $(basename "$input"): gulpo-sim status $status: $(cat "$work/err")" >&2
    exit 1
  fi
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "FAIL: no input in $corpus" >&2; exit 1; }
echo "$count core fuzzer inputs replayed exactly"
