#!/bin/sh
# Which folder of src/ includes which: one line per folder (a room within a
# folder, such as sdl/draw, counts as a folder of its own), the folders its
# files include. With a revision (a commit, a branch) it reads that revision
# instead of the work tree:  scripts/include-graph.sh [REV]
#
# Headers are included by their folder ("board/maze.h"). A bare name
# ("maze.h") is looked up in the tree as the compiler would find it through a
# folder put on the include path: it counts for every folder of src/ (or of
# tools/) that holds a header of that name, marked with a *, and is listed
# after the graph, with the file that includes it.
set -eu
cd "$(dirname "$0")/.."
rev=${1:-}
if [ -n "$rev" ]; then
  files=$(git ls-tree -r --name-only "$rev" src tools)
  # git grep prints REV:PATH:MATCH
  includes=$(git grep -oE '^#include "[^"]+"' "$rev" -- src | sed "s#^$rev:##")
else
  files=$(find src tools -type f | sort)
  includes=$(grep -roE '^#include "[^"]+"' src | sort)
fi
# The folders that hold code, by their path under src/.
folders=$(printf '%s\n' "$files" | grep -E '^src/.+/[^/]+\.(h|cpp)$' | sed -E 's#^src/##; s#/[^/]+$##' | sort -u)

# Each include as "FOLDER TARGET": TARGET is the folder it names, or, for a
# bare name, "WHERE*" for each folder that holds the header (src/ folders by
# their name, tools/ folders as tools/NAME) and nothing if none does.
# Bare names are also written to the list after the graph.
bare=$(mktemp)
trap 'rm -f "$bare"' EXIT
edges=$(printf '%s\n' "$files" | awk -v bare="$bare" '
  function dir(path) { sub(/\/[^\/]+$/, "", path); return path }
  NR == FNR {  # the files of the tree, by their base name
    n = split($0, part, "/")
    if (n < 3) next
    where = (part[1] == "src") ? substr(dir($0), 5) : part[1] "/" part[2]
    found[part[n]] = found[part[n]] " " where
    if (part[1] == "src") folder_of_src[where] = 1
    next
  }
  {
    split($0, field, ":")  # PATH:#include "NAME"
    path = field[1]
    folder = substr(dir(path), 5)
    name = $0
    sub(/^[^"]*"/, "", name)
    sub(/"$/, "", name)
    if (index(name, "/")) {
      if (dir(name) in folder_of_src) print folder, dir(name)
      next
    }
    targets = found[name]
    if (targets == "") next  # nowhere in the tree: a system header
    n = split(targets, target, " ")
    for (i = 1; i <= n; i++) {
      # A bare name of a header beside the file itself is still a bare name.
      print folder, target[i] "*"
      printf "  %s: \"%s\" -> %s\n", path, name, target[i] >> bare
    }
  }
' - /dev/fd/3 3<<EOF
$includes
EOF
)

for folder in $folders; do
  printf '%-24s -> %s\n' "$folder" \
    "$(printf '%s\n' "$edges" | awk -v f="$folder" '$1 == f && $2 != f { print $2 }' | sort -u | tr '\n' ' ')"
done
if [ -s "$bare" ]; then
  echo "* by a bare name; headers are included by their folder:"
  sort -u "$bare"
fi
