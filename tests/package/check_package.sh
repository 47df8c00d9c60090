#!/usr/bin/env bash
# Makes the Debian package from a built tree and checks it: lintian finds no error and no
# warning; the control fields; Depends holds only what the program, the commands and the
# terminal display need, the optional modules' libraries being recommended; the program
# and the commands' module load none of those; the file list.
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
refuse_field() {  # name, extended regular expression it must not match
  local value
  value=$(field "$1")
  if grep -Eq "$2" <<<"$value"; then
    echo "control field $1: '$value' must not match '$2'"
    fail=1
  fi
}
expect_field Package '^tinweave$'
expect_field Version '^[0-9.]+-[0-9]+$'
expect_field Architecture '^amd64$|^arm64$|^[a-z0-9]+$'
expect_field Description 'dot-matrix printers'
for lib in libc6 libncursesw6; do
  expect_field Depends "(^|, )$lib( |,|$)"
done
# The desktop window, the page renderer and the print queue client are modules: a headless
# machine installs without their libraries.
optional='libsdl2|libcairo|libcups|libpng|console-data'
refuse_field Depends "$optional"
for lib in libsdl2-2.0-0 libcairo2 libcups2 console-data; do
  expect_field Recommends "(^|, )$lib( |,|$)"
done

# What the program and the commands load: no library of an optional module.
root="$out/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/tinweave usr/lib/tinweave/tinweave-commands.so; do
  loaded=$(ldd "$root/$file")
  if grep -Eiq 'libSDL|libcairo|libcups|libpng|libX11|libwayland|libpulse|libasound' <<<"$loaded"; then
    echo "$file loads a library of an optional module:"
    echo "$loaded"
    fail=1
  fi
done

# lintian: no error, no warning.
command -v lintian >/dev/null || { echo "lintian is not installed (Debian package lintian)"; exit 1; }
hints=$(lintian "$deb" 2>/dev/null || true)
if grep -E '^[EW]: ' <<<"$hints"; then
  echo "lintian finds the above"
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
  ./usr/share/doc/tinweave/changelog.Debian.gz \
  ./usr/share/doc/tinweave/copyright \
  ./usr/share/lintian/overrides/tinweave \
  ./usr/share/man/man1/tinweave.1.gz \
  ./usr/share/tinweave/tinweave.cfg | sort)
if [ "$files" != "$want" ]; then
  echo "file list differs:"
  diff <(echo "$want") <(echo "$files") || true
  fail=1
fi
# No maintainer scripts: the modules are private, no ldconfig is needed.
if dpkg-deb -I "$deb" | grep -Eq '^ +[0-9]+ bytes, +[0-9]+ lines +\*? *(postinst|postrm|preinst|prerm) '; then
  echo "the package has maintainer scripts"
  fail=1
fi
exit $fail
