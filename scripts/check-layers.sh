#!/usr/bin/env bash
# Fails when a source file includes against the direction of the layers:
#   app -> ui -> {files, printer, render} -> platform,  render -> printer,
#   ui -> ui/kit -> platform,  the kit's displays (ui/kit/terminal, ui/kit/graphics) ->
#   ui/kit, which includes neither display; the commands (app/cli*, the commands' module)
#   -> {files, printer, render} -> platform, no window in them;
# and when a file includes a system header its layer may not use: POSIX headers in
# platform/ and the two displays only, ncurses in the terminal display only, SDL and X11 in
# the graphics display only, libcups in platform/ only. Run from anywhere; prints every
# offending line.
set -euo pipefail
cd "$(dirname "$0")/.."

# layer: the layers its files may include from (its own is always allowed)
declare -A allowed=(
  [app]="commands ui ui/kit ui/kit/terminal ui/kit/graphics files printer render platform"
  [commands]="files printer render platform"
  [ui]="ui/kit files printer render platform"
  [ui/kit]="platform"
  [ui/kit/terminal]="ui/kit platform"
  [ui/kit/graphics]="ui/kit platform"
  [files]="printer platform"
  [render]="printer platform"
  [printer]="platform"
  [platform]=""
)

# The layer of a file of the tree, or of an included "folder/file.hpp", into $layer_found:
# its longest matching folder; the commands are files of app/ by their names.
layer_of() {
  case "$1" in
    ui/kit/terminal/*) layer_found=ui/kit/terminal ;;
    ui/kit/graphics/*) layer_found=ui/kit/graphics ;;
    ui/kit/*) layer_found=ui/kit ;;
    app/cli* | app/commands_module*) layer_found=commands ;;
    */*) layer_found=${1%%/*} ;;
    *) layer_found="" ;;  # a header beside the file
  esac
}
# How a layer is named in a message.
name_of() {
  case "$1" in
    commands) echo "the commands (app/cli*)" ;;
    *) echo "$1/" ;;
  esac
}

# System headers by kind, and the layers that may use each kind.
posix='unistd\.h|fcntl\.h|sys/|poll\.h|signal\.h|termios\.h|dirent\.h|netdb\.h|arpa/|netinet/|pthread\.h|dlfcn\.h|grp\.h|pwd\.h|pty\.h|spawn\.h|sched\.h'
declare -A system_headers=(
  [posix]="$posix"
  [ncurses]='n?curses|ncursesw/|term\.h'
  [SDL]='SDL'
  [X11]='X11/'
  [libcups]='cups/'
  [libvterm]='vterm'
)
declare -A system_users=(
  [posix]="platform ui/kit/terminal ui/kit/graphics"
  [ncurses]="ui/kit/terminal"
  [SDL]="ui/kit/graphics"
  [X11]="ui/kit/graphics"
  [libcups]="platform"
  [libvterm]=""
)

status=0
while IFS= read -r file; do
  layer_of "$file"
  layer=$layer_found
  [[ -v allowed[$layer] ]] || continue
  while IFS=: read -r line text; do
    if [[ $text == *'"'* ]]; then
      target=${text#*\"}
      target=${target%%\"*}
      layer_of "$target"
      to=$layer_found
      [[ -v allowed[$to] ]] || continue  # beside the file, or not one of the program's folders
      [ "$to" = "$layer" ] && continue
      if [[ " ${allowed[$layer]} " != *" $to "* ]]; then
        echo "$file:$line: $(name_of "$layer") may not include $target"
        status=1
      fi
      continue
    fi
    header=${text#*<}
    header=${header%%>*}
    for kind in "${!system_headers[@]}"; do
      [[ $header =~ ^(${system_headers[$kind]}) ]] || continue
      [[ " ${system_users[$kind]} " == *" $layer "* ]] && continue
      echo "$file:$line: $(name_of "$layer") may not use <$header> ($kind: ${system_users[$kind]:-tests only})"
      status=1
    done
  done < <(grep -n '^#include ["<]' "$file" || true)
done < <(find app ui files printer render platform -name '*.cpp' -o -name '*.hpp' 2>/dev/null | sort)

[ $status -eq 0 ] && echo "layers: every include follows the direction of the layers"
exit $status
