#!/usr/bin/env bash
# The virtual printer's figures, measured on the built program as a user runs it:
#   - a 46-page text job to PDF, beside Ghostscript's pdfwrite of the same text;
#   - pages per second to PNG at 120 dpi;
#   - peak resident memory for a 100 MB text job to PDF at 120 dpi;
#   - PDF size per text page.
# Usage: bench/preview_figures.sh [TINWEAVE_BINARY] (default build-bench/tinweave, built
# first). Another binary (an older build) gives the figures to compare with.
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
# Median of three runs, in seconds, of a command.
median_seconds() {
  local times=()
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc -l)")
  done
  printf '%s\n' "${times[@]}" | sort -g | sed -n 2p
}
# Peak resident set in MB of a command.
peak_mb() {
  /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1 || true
  echo "scale=1; $(tail -1 "$work/rss") / 1024" | bc -l
}
# --max-pages where the program has it, so that a long job is not cut short.
unbounded=()
"$binary" preview --help 2>/dev/null | grep -q -- --max-pages && unbounded=(--max-pages 0)

text_job 46 >"$work/job46.txt"
postscript_job "$work/job46.txt" >"$work/job46.ps"
pages46=$(grep -c '' "$work/job46.txt")
pages46=$((pages46 / 66))

tw_pdf=$(median_seconds "$binary" preview --from "$work/job46.txt" -o "$work/tw.pdf")
gs_pdf=$(median_seconds gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sPAPERSIZE=letter \
  -sOutputFile="$work/gs.pdf" "$work/job46.ps")
tw_size=$(stat -c %s "$work/tw.pdf")
gs_size=$(stat -c %s "$work/gs.pdf")
tw_pdf300=$(median_seconds "$binary" preview --from "$work/job46.txt" --dpi 300 -o "$work/tw300.pdf")
tw_size300=$(stat -c %s "$work/tw300.pdf")
tw_png=$(median_seconds "$binary" preview --from "$work/job46.txt" --dpi 120 -o "$work/page.png")

echo "46-page text job ($pages46 pages) to PDF:"
printf '  tinweave preview   %6.3f s  %9d bytes  (%d bytes per page)\n' "$tw_pdf" "$tw_size" \
  $((tw_size / pages46))
printf '  the same at 300 dpi %5.3f s  %9d bytes\n' "$tw_pdf300" "$tw_size300"
printf '  gs pdfwrite        %6.3f s  %9d bytes\n' "$gs_pdf" "$gs_size"
printf '  time ratio tinweave / gs: %.2f\n' "$(echo "$tw_pdf / $gs_pdf" | bc -l)"
printf 'PNG at 120 dpi: %.1f pages/s (%d pages in %.3f s)\n' \
  "$(echo "$pages46 / $tw_png" | bc -l)" "$pages46" "$tw_png"

for mb in ${PREVIEW_RSS_SIZES:-1 10 100}; do
  pages=$(((mb * 1048576 + 5543) / 5544))  # 66 lines of 84 bytes to the page
  text_job "$pages" | head -c $((mb * 1048576)) >"$work/big.txt"
  start=$(date +%s.%N)
  rss=$(peak_mb "$binary" preview --from "$work/big.txt" "${unbounded[@]}" --dpi 120 \
    -o "$work/big.pdf")
  end=$(date +%s.%N)
  printf 'A %d MB text job to PDF at 120 dpi: peak RSS %s MB, %.1f s\n' "$mb" "$rss" \
    "$(echo "$end - $start" | bc -l)"
  rm -f "$work/big.pdf" "$work/big.txt"
done
