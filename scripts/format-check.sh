#!/bin/sh
# Fails when a C++ file differs from .clang-format's style, and lists it.
# scripts/format-check.sh --fix formats them in place instead.
set -eu
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  exec clang-format -i $files
fi
clang-format --dry-run --Werror $files
echo "format: every file as .clang-format has it"
