#!/usr/bin/env bash
# Runs one scenario and compares its state lines with the expected ones.
# usage: check_scenario.sh GULPO_SIM SCRIPT EXPECTED
set -euo pipefail
sim=$1 script=$2 expected=$3
actual=$("$sim" "$script")
if ! diff -u "$expected" <(printf '%s\n' "$actual"); then
  echo "scenario $(basename "$script") differs from $(basename "$expected")" >&2
  exit 1
fi
