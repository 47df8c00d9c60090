#!/usr/bin/env bash
# Builds Tinweave and makes its Debian package: scripts/package.sh [BUILD_DIR]
# The .deb is written into BUILD_DIR (default: build-package).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-package}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTINWEAVE_TESTS=OFF -DTINWEAVE_BENCH=OFF ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER}
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/tinweave_*.deb
