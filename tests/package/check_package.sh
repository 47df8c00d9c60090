#!/usr/bin/env bash
# Makes the Debian package from a built tree and checks its control fields and file list.
# check_package.sh BUILD_DIR
set -euo pipefail

build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/tinweave_*.deb)

fail=0
field() { dpkg-deb -f "$deb" "$1"; }
# The field is read whole before grep looks at it: with pipefail, grep -q leaving at
# the first match would let dpkg-deb die of SIGPIPE and fail a field that matched.
expect_field() {  # name, extended regular expression
  local value
  value=$(field "$1")
  if ! grep -Eq "$2" <<<"$value"; then
    echo "control field $1: '$value' does not match '$2'"
    fail=1
  fi
}
expect_field Package '^tinweave$'
expect_field Architecture '^amd64$|^arm64$|^[a-z0-9]+$'
expect_field Recommends 'console-data'
expect_field Description 'dot-matrix printers'
# From the shared libraries: the program's own and its modules'. (The C++ runtime is
# linked into each of them, so libstdc++6 is none of them, except in a sanitizer build.)
for lib in libc6 libncursesw6 libsdl2 libcups2 libcairo2; do
  expect_field Depends "(^|, )$lib"
done
if grep -q 'console-data' <<<"$(field Depends)"; then
  echo "console-data must be a recommendation, not a dependency"
  fail=1
fi

files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort)
want=$(printf '%s\n' \
  ./usr/bin/tinweave \
  ./usr/lib/tinweave/tinweave-commands.so \
  ./usr/lib/tinweave/tinweave-cups.so \
  ./usr/lib/tinweave/tinweave-graphics.so \
  ./usr/lib/tinweave/tinweave-interactive.so \
  ./usr/lib/tinweave/tinweave-render.so \
  ./usr/share/bash-completion/completions/tinweave \
  ./usr/share/man/man1/tinweave.1 \
  ./usr/share/tinweave/tinweave.cfg | sort)
if [ "$files" != "$want" ]; then
  echo "file list differs:"
  diff <(echo "$want") <(echo "$files") || true
  fail=1
fi
exit $fail
