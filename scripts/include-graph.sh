#!/bin/sh
# Which folder of src/ includes which: one line per folder, the folders its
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
  folders=$(git ls-tree -d --name-only "$rev" src/ | sed 's#^src/##')
  files=$(git ls-tree -r --name-only "$rev" src tools)
  # git grep prints REV:PATH:MATCH
  includes=$(git grep -oE '^#include "[^"]+"' "$rev" -- src | sed "s#^$rev:##")
else
  folders=$(find src -mindepth 1 -maxdepth 1 -type d | sed 's#^src/##' | sort)
  files=$(find src tools -type f | sort)
  includes=$(grep -roE '^#include "[^"]+"' src | sort)
fi

# Each include as "FOLDER TARGET": TARGET is the folder it names, or, for a
# bare name, "WHERE*" for each folder that holds the header (src/ folders by
# their name, tools/ folders as tools/NAME) and nothing if none does.
# Bare names are also written to the list after the graph.
bare=$(mktemp)
trap 'rm -f "$bare"' EXIT
edges=$(printf '%s\n' "$files" | awk -v bare="$bare" '
  NR == FNR {  # the files of the tree, by their base name
    n = split($0, part, "/")
    where = (part[1] == "src") ? part[2] : part[1] "/" part[2]
    if (n >= 3) found[part[n]] = found[part[n]] " " where
    if (part[1] == "src" && n >= 3) folder_of_src[part[2]] = 1
    next
  }
  {
    split($0, field, ":")  # PATH:#include "NAME"
    path = field[1]
    split(path, part, "/")
    folder = part[2]
    name = $0
    sub(/^[^"]*"/, "", name)
    sub(/"$/, "", name)
    if (index(name, "/")) {
      split(name, head, "/")
      if (head[1] in folder_of_src) print folder, head[1]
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
  printf '%-7s -> %s\n' "$folder" \
    "$(printf '%s\n' "$edges" | awk -v f="$folder" '$1 == f && $2 != f { print $2 }' | sort -u | tr '\n' ' ')"
done
if [ -s "$bare" ]; then
  echo "* by a bare name; headers are included by their folder:"
  sort -u "$bare"
fi
