#!/bin/sh
# Which folder of src/ includes which: one line per folder, the folders its
# files include. With a revision (a commit, a branch) it reads that revision
# instead of the work tree:  scripts/include-graph.sh [REV]
set -eu
cd "$(dirname "$0")/.."
rev=${1:-}
if [ -n "$rev" ]; then
  folders=$(git ls-tree -d --name-only "$rev" src/ | sed 's#^src/##')
else
  folders=$(find src -mindepth 1 -maxdepth 1 -type d | sed 's#^src/##' | sort)
fi
for folder in $folders; do
  if [ -n "$rev" ]; then
    includes=$(git grep -hoE '^#include "[a-z_]+/' "$rev" -- "src/$folder" || true)
  else
    includes=$(grep -rhoE '^#include "[a-z_]+/' "src/$folder" || true)
  fi
  printf '%-7s -> %s\n' "$folder" \
    "$(printf '%s\n' "$includes" | cut -d'"' -f2 | tr -d / | sort -u | grep -vx -e "$folder" -e '' | tr '\n' ' ')"
done
