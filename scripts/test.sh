#!/usr/bin/env bash
# Builds Tinweave and runs every test twice: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer; between them clang-tidy checks the
# program's sources (naming style included); then each fuzz target for a short while, so
# that a reader or SendSetup that starts to crash shows here.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

echo "== format"
scripts/check-format.sh

jobs=$(nproc)
run() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

echo "== normal build"
run build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== lint (clang-tidy)"
scripts/lint.sh build
echo "== sanitizer build (ASan + UBSan)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run build-asan -DCMAKE_BUILD_TYPE=Debug -DTINWEAVE_SANITIZE=ON -DTINWEAVE_BENCH=OFF
echo "== fuzz targets (ASan + UBSan), ${TINWEAVE_FUZZ_SECONDS:-20}s each"
scripts/fuzz.sh "${TINWEAVE_FUZZ_SECONDS:-20}"
