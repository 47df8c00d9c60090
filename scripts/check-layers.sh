#!/usr/bin/env bash
# Fails when a source file includes against the direction of the layers:
#   app -> ui -> {files, printer, render} -> platform,  render -> printer,  ui/kit -> platform
# and when code above platform/ and ui/kit/ includes a terminal, window-system or POSIX
# header. Run from anywhere; prints every offending line.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the folders its files may include from (its own is always allowed)
declare -A allowed=(
  [app]="ui ui/kit files printer render platform"
  [ui]="ui/kit files printer render platform"
  [ui/kit]="platform"
  [files]="printer platform"
  [render]="printer platform"
  [printer]="platform"
  [platform]=""
)
# Headers that only platform/ and ui/kit/ may use.
system_only='^#include <(n?curses|ncursesw/|SDL|unistd\.h|fcntl\.h|sys/|poll\.h|signal\.h|termios\.h|dirent\.h|netdb\.h|arpa/|netinet/|pthread\.h|cups/|vterm)'

# The layer of a file: its longest matching folder.
layer_of() {
  case "$1" in
    ui/kit/*) echo ui/kit ;;
    *) echo "${1%%/*}" ;;
  esac
}

status=0
while IFS= read -r file; do
  layer=$(layer_of "$file")
  [[ -v allowed[$layer] ]] || continue
  while IFS=: read -r line text; do
    target=${text#*\"}
    target=${target%%\"*}
    case "$target" in
      ui/kit/*) to=ui/kit ;;
      */*) to=${target%%/*} ;;
      *) continue ;;  # a header beside the file
    esac
    [[ -v allowed[$to] ]] || continue  # not one of the program's folders
    [ "$to" = "$layer" ] && continue
    if [[ " ${allowed[$layer]} " != *" $to "* ]]; then
      echo "$file:$line: $layer/ may not include $target"
      status=1
    fi
  done < <(grep -n '^#include "' "$file" || true)
  if [ "$layer" != platform ] && [ "$layer" != ui/kit ]; then
    while IFS=: read -r line text; do
      echo "$file:$line: $layer/ may not use $text (platform/ and ui/kit/ only)"
      status=1
    done < <(grep -nE "$system_only" "$file" || true)
  fi
done < <(find app ui files printer render platform -name '*.cpp' -o -name '*.hpp' 2>/dev/null | sort)

[ $status -eq 0 ] && echo "layers: every include follows the direction of the layers"
exit $status
