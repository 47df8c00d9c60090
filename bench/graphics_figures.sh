#!/usr/bin/env bash
# Builds an optimised tinweave and prints the graphics display's figures, measured in an
# Xvfb server of 1280 x 1024 (the window comes up scaled twice).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "$(nproc)" --target graphics_figures
xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/graphics_figures
