#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted as the project's .clang-format says;
# prints what clang-format would change. `scripts/check-format.sh --fix` formats in place.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files -- '*.cpp' '*.hpp')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if clang-format --dry-run --Werror "${files[@]}"; then
  echo "format: ${#files[@]} files as .clang-format says"
else
  echo "format: run scripts/check-format.sh --fix" >&2
  exit 1
fi
