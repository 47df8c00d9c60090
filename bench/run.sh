#!/usr/bin/env bash
# Builds the benchmarks in an optimised build and prints their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "$(nproc)" --target main_window_bench terminal_figures
build-bench/bench/main_window_bench --benchmark_min_time=0.5
build-bench/bench/terminal_figures
