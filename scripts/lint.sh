#!/usr/bin/env bash
# clang-tidy over the program's sources (app, printer, files, render, ui, platform, tools
# and the headers they include) with the checks of .clang-tidy, in parallel. Every finding
# fails the run: the naming style and the bug and performance checks alike. Uses the
# compile commands of a configured build directory (build/ unless one is named); the test
# command runs it after the normal build. Prints each finding once, then the count.
#   scripts/lint.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build}
[ -f "$build/compile_commands.json" ] || cmake -S . -B "$build" -G Ninja >/dev/null

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -clang-tidy-binary "$(command -v clang-tidy)" -p "$build" -quiet \
  -j "${TINWEAVE_LINT_JOBS:-$(nproc)}" \
  "^$root/(app|printer|files|render|ui|platform|tools)/" >"$log" 2>&1 || status=$?

# A finding in a header is reported by every file that includes it: show it once.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' |
  sed "s|^$root/||" | sort -u || true)
count=0
[ -z "$findings" ] || count=$(printf '%s\n' "$findings" | wc -l)
if [ "$status" -ne 0 ] || [ "$count" -ne 0 ]; then
  [ "$count" -ne 0 ] && printf '%s\n' "$findings"
  # Anything else clang-tidy had to say (a file it could not read) when there is no finding.
  [ "$count" -ne 0 ] || sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -vE '^clang-tidy' >&2 || true
  naming=$(printf '%s\n' "$findings" | grep -c 'readability-identifier-naming' || true)
  echo "lint: $count findings ($naming of the naming style)" >&2
  exit 1
fi
echo "lint: clean"
