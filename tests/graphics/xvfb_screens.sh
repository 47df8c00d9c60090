#!/usr/bin/env bash
# The program end to end in a real X server (run under xvfb-run): its main window, an
# open pull-down menu, a click on a button that reaches the printer, and a message box,
# each checked and kept as a picture. Usage: xvfb_screens.sh TINWEAVE CONFIG [PICTURES_DIR]
set -euo pipefail
binary=$1 config=$2 pictures=${3:-}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits until the screenshot differs from the file given (or exists, with none given).
wait_frame() {
  local before=${1:-} i
  for i in $(seq 1 100); do
    if [ -f "$work/frame.png" ] && { [ -z "$before" ] || ! cmp -s "$work/frame.png" "$before"; }; then
      sleep 0.2  # let the program settle on the frame that follows the input
      return 0
    fi
    sleep 0.05
  done
  fail "no new frame after ${before:-start}"
}

start() {
  rm -f "$work/frame.png"
  TINWEAVE="$work/" TINWEAVE_LPT1="file:$work/lpt1" TINWEAVE_SCREENSHOT="$work/frame.png" \
    SDL_AUDIODRIVER=dummy "$binary" &
  pid=$!
  wait_frame
  window=$(xdotool search --sync --name '^Tinweave$' | head -1)
  xdotool mousemove --window "$window" 10 10
}

finish() {
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

keep() { cp "$work/frame.png" "$work/$1"; [ -z "$pictures" ] || cp "$work/frame.png" "$pictures/$1"; }

cp "$config" "$work/tinweave.cfg"

# 1. The main window, then its File menu opened with Alt+F.
start
keep main-window.png
xdotool key alt+f
wait_frame "$work/main-window.png"
keep pull-down-menu.png
# 2. Esc closes the menu; a click on "Send Line Feed" sends its bytes. The picture fills
#    the window at its aspect ratio: find where from the window's size.
xdotool key Escape
wait_frame "$work/pull-down-menu.png"
cmp -s "$work/frame.png" "$work/main-window.png" || fail "Esc did not bring the main window back"
geometry=$(xdotool getwindowgeometry --shell "$window")
WIDTH=$(sed -n 's/^WIDTH=\([0-9]*\)$/\1/p' <<<"$geometry")
HEIGHT=$(sed -n 's/^HEIGHT=\([0-9]*\)$/\1/p' <<<"$geometry")
[ "$WIDTH" -ge 640 ] && [ "$HEIGHT" -ge 480 ] || fail "window smaller than the screen: ${WIDTH}x$HEIGHT"
if [ $((WIDTH * 480)) -le $((HEIGHT * 640)) ]; then pw=$WIDTH ph=$((WIDTH * 480 / 640)); else ph=$HEIGHT pw=$((HEIGHT * 640 / 480)); fi
# The middle of logical pixel (84, 396), on the button.
xdotool mousemove --window "$window" $(( (WIDTH - pw) / 2 + (2 * 84 + 1) * pw / 1280 )) \
  $(( (HEIGHT - ph) / 2 + (2 * 396 + 1) * ph / 960 )) click 1
for i in $(seq 1 100); do [ -s "$work/lpt1" ] && break; sleep 0.05; done
[ "$(od -An -tu1 "$work/lpt1" | tr -s ' ')" = " 10 13" ] || fail "LPT1 got: $(od -An -tu1 "$work/lpt1")"
# 3. "E&xit Program" from the File menu ends the program.
xdotool key alt+f x
finish

# 4. A configuration whose default setup file is missing: the warning box comes first.
printf 'office\0' | dd of="$work/tinweave.cfg" bs=1 seek=33 conv=notrunc status=none
start
keep message-box.png
xdotool key Return
wait_frame "$work/message-box.png"
xdotool key ctrl+c
finish

for shot in main-window pull-down-menu message-box; do
  size=$(stat -c %s "$work/$shot.png")
  [ "$size" -gt 2000 ] || fail "$shot.png is too small to show anything ($size bytes)"
done
cmp -s "$work/main-window.png" "$work/message-box.png" && fail "the message box did not show"
echo "1 passed, 0 failed"
