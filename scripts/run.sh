#!/usr/bin/env bash
# Builds Tinweave and starts it. Without a TINWEAVE directory of your own it uses demo/,
# which gets the built-in configuration on first use; without a printer on LPT1 the
# printer output goes to demo/printer.out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/install-deps.sh >&2
# A fresh clone builds for a few minutes: say so, and let the build show its progress
# ([12/180] ...) on standard error before the program takes the terminal.
[ -x build/tinweave ] || echo "run.sh: building Tinweave in build/ (the first build takes a few minutes)" >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tinweave tinweave_config >&2

if [ -z "${TINWEAVE:-}" ]; then
  export TINWEAVE="$root/demo"
  mkdir -p "$TINWEAVE"
  [ -e "$TINWEAVE/tinweave.cfg" ] || cp build/tinweave.cfg "$TINWEAVE/"
fi
if [ -z "${TINWEAVE_LPT1:-}" ] && [ ! -c /dev/lp0 ]; then
  export TINWEAVE_LPT1="file:$TINWEAVE/printer.out"
fi
exec "$root/build/tinweave" "$@"
