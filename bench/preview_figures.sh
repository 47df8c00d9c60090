#!/usr/bin/env bash
# The virtual printer's figures, measured on the built program as a user runs it:
#   - a 46-page text job to PDF, beside Ghostscript's pdfwrite of the same text;
#   - pages per second to PNG at 120 dpi;
#   - peak resident memory for a 100 MB text job to PDF at 120 dpi;
#   - PDF size per text page.
# Times are given by the clock and as processor time (user and system): on a shared machine
# the second is the one to compare.
# Usage: bench/preview_figures.sh [TINWEAVE_BINARY] (default build-bench/tinweave, built
# first). Another binary (an older build) gives the figures to compare with.
# PREVIEW_RSS_SIZES (default "1 10 100") sets the sizes of the long jobs, in MB.
set -euo pipefail
cd "$(dirname "$0")/.."

binary=${1:-}
if [ -z "$binary" ]; then
  scripts/install-deps.sh
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-bench -j "$(nproc)" --target tinweave tinweave_commands tinweave_render \
    tinweave_config >/dev/null
  binary=build-bench/tinweave
fi
binary=$(realpath "$binary")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TINWEAVE="$work/conf/" HOME="$work/home"
mkdir -p "$work/conf" "$work/home"

# The text: 66 lines of 80 characters to the 11-inch page at 6 lines per inch.
text_job() {  # PAGES
  awk -v pages="$1" 'BEGIN {
    s = "The quick brown fox jumps over the lazy dog; 0123456789 (a dot-matrix line).  ";
    for (p = 1; p <= pages; ++p)
      for (l = 1; l <= 66; ++l)
        printf "%03d/%02d %s\r\n", p, l, substr(s s, (p + l) % 40 + 1, 73);
  }'
}
# The same lines as PostScript for Ghostscript: Courier at 12 points is 10 characters to
# the inch, 66 lines of 12 points to the page.
postscript_job() {  # TEXT
  awk 'BEGIN { print "%!PS\n/Courier findfont 12 scalefont setfont"; line = 0 }
    { sub(/\r$/, ""); gsub(/[\\()]/, "\\\\&");
      if (line % 66 == 0) { if (line > 0) print "showpage"; y = 756 }
      printf "18 %d moveto (%s) show\n", y, $0; y -= 12; ++line }
    END { print "showpage" }' "$1"
}
# "WALL CPU": seconds by the clock and of processor time of a command, the means of five
# runs by perf where it is there (to the millisecond), else the medians of three by time(1)
# (to the hundredth).
measure() {
  if command -v perf >/dev/null && perf stat -r 1 true >/dev/null 2>&1; then
    perf stat -r 5 "$@" >/dev/null 2>"$work/perf" || true
    awk '/task-clock/ { cpu = $1 / 1000 } /seconds time elapsed/ { wall = $1 }
         END { printf "%.3f %.3f\n", wall, cpu }' "$work/perf"
    return
  fi
  local runs=()
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null 2>&1 || true
    runs+=("$(awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$work/time")")
  done
  local wall cpu
  wall=$(printf '%s\n' "${runs[@]}" | awk '{ print $1 }' | sort -g | sed -n 2p)
  cpu=$(printf '%s\n' "${runs[@]}" | awk '{ print $2 }' | sort -g | sed -n 2p)
  echo "$wall $cpu"
}
ratio() { echo "scale=2; $1 / $2" | bc -l; }
# --max-pages where the program has it, so that a long job is not cut short.
unbounded=()
"$binary" preview --help 2>/dev/null | grep -q -- --max-pages && unbounded=(--max-pages 0)

text_job 46 >"$work/job46.txt"
postscript_job "$work/job46.txt" >"$work/job46.ps"
pages46=46

read -r tw_wall tw_cpu < <(measure "$binary" preview --from "$work/job46.txt" -o "$work/tw.pdf")
read -r gs_wall gs_cpu < <(measure gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite \
  -sPAPERSIZE=letter -sOutputFile="$work/gs.pdf" "$work/job46.ps")
read -r tw300_wall tw300_cpu < <(measure "$binary" preview --from "$work/job46.txt" --dpi 300 \
  -o "$work/tw300.pdf")
read -r png_wall png_cpu < <(measure "$binary" preview --from "$work/job46.txt" --dpi 120 \
  -o "$work/page.png")
tw_size=$(stat -c %s "$work/tw.pdf")
tw300_size=$(stat -c %s "$work/tw300.pdf")
gs_size=$(stat -c %s "$work/gs.pdf")

echo "46-page text job to PDF (wall s, processor s, bytes):"
printf '  tinweave preview          %7.3f %7.3f %10d  (%d bytes per page)\n' "$tw_wall" "$tw_cpu" \
  "$tw_size" $((tw_size / pages46))
printf '  tinweave preview 300 dpi  %7.3f %7.3f %10d\n' "$tw300_wall" "$tw300_cpu" "$tw300_size"
printf '  gs pdfwrite               %7.3f %7.3f %10d\n' "$gs_wall" "$gs_cpu" "$gs_size"
printf '  tinweave / gs: wall %s, processor %s\n' "$(ratio "$tw_wall" "$gs_wall")" \
  "$(ratio "$tw_cpu" "$gs_cpu")"
printf 'PNG at 120 dpi: %.1f pages/s by the clock, %.1f pages/s of processor time\n' \
  "$(echo "$pages46 / $png_wall" | bc -l)" "$(echo "$pages46 / $png_cpu" | bc -l)"

for mb in ${PREVIEW_RSS_SIZES:-1 10 100}; do
  pages=$(((mb * 1048576 + 5543) / 5544))  # 66 lines of 84 bytes to the page
  text_job "$pages" | head -c $((mb * 1048576)) >"$work/big.txt"
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$binary" preview --from "$work/big.txt" \
    "${unbounded[@]}" --dpi 120 -o "$work/big.pdf" >/dev/null 2>&1 || true
  read -r wall user sys rss <"$work/time"
  printf 'A %d MB text job (%d pages) to PDF at 120 dpi: peak RSS %.1f MB, %.1f s (%.1f s of processor), %d bytes\n' \
    "$mb" "$pages" "$(echo "$rss / 1024" | bc -l)" "$wall" "$(echo "$user + $sys" | bc -l)" \
    "$(stat -c %s "$work/big.pdf" 2>/dev/null || echo 0)"
  rm -f "$work/big.pdf" "$work/big.txt"
done
