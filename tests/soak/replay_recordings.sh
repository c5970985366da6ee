#!/usr/bin/env bash
# Soak games, late wakes included, as the recordings a failing game is
# written as: gulpo-sim must replay each one exactly, its closing
# checkpoint matching.
# usage: replay_recordings.sh GULPO_SOAK GULPO_SIM GAMES
set -euo pipefail
soak=$1 sim=$2 games=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$soak" --games "$games" --seed 1000 --script >"$work/all.txt"
# One file a game: each begins with its "recording" line; the summary line goes.
awk -v dir="$work" '/^recording /{n++} n && !/^[0-9]+ games from seed/{print > (dir "/game" n ".sim")}' "$work/all.txt"
count=0 wakes=0
for game in "$work"/game*.sim; do
  wakes=$((wakes + $(grep -c '^wake ' "$game" || true)))
  status=0
  "$sim" "$game" >/dev/null 2>"$work/err" || status=$?
  if [ "$status" -ne 0 ] || grep -qv "before the game's end" "$work/err"; then
    echo "FAIL $(basename "$game"): status $status: $(cat "$work/err")" >&2
    exit 1
  fi
  count=$((count + 1))
done
[ "$count" -eq "$games" ] || { echo "FAIL: $count recordings of $games games" >&2; exit 1; }
[ "$wakes" -gt 0 ] || { echo "FAIL: no late wake in $games games" >&2; exit 1; }
echo "$count soak games with $wakes late wakes replayed exactly"
