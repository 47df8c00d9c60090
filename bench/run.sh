#!/usr/bin/env bash
# Builds the benchmarks in an optimised build and prints their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "$(nproc)" --target main_window_bench terminal_figures render_bench send_figures \
  tinweave tinweave_commands tinweave_render tinweave_config
build-bench/bench/main_window_bench --benchmark_min_time=0.5
build-bench/bench/terminal_figures
build-bench/bench/send_figures
# The virtual printer as a user runs it, beside Ghostscript's pdfwrite.
bench/preview_figures.sh build-bench/tinweave
# One process per output, so that each peak memory figure is its own.
for output in Png Pdf; do
  build-bench/bench/render_bench --benchmark_filter="$output" --benchmark_repetitions=15 \
    --benchmark_report_aggregates_only=true
done
