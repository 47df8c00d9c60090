#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz and runs each of them
# for SECONDS seconds, starting from the seeds made from the built-in records and from
# what earlier runs found. A crash, leak or broken invariant ends the script with status 1;
# the input that caused it is kept in build-fuzz/findings.
#   scripts/fuzz.sh SECONDS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(config_reader setup_reader chooser_listing send_setup virtual_printer)

dir=build-fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTINWEAVE_FUZZ=ON -DTINWEAVE_TESTS=OFF -DTINWEAVE_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target fuzz_targets

rm -rf "$dir/seeds"
"$dir/tests/fuzz/make_seeds" "$dir/seeds"
mkdir -p "$dir/findings"

# The targets write their files into a scratch directory; a tmpfs keeps that fast. libFuzzer
# ends a run without the targets' own clean-up, so the script removes what they left.
scratch=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm
scratch=$(mktemp -d "$scratch/tinweave-fuzz-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for target in "${targets[@]}"; do
  corpus="$dir/corpus/$target"
  log="$dir/$target.log"
  mkdir -p "$corpus"
  echo "== $target: ${seconds}s"
  if TMPDIR=$scratch "$dir/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 \
       -print_final_stats=1 -artifact_prefix="$dir/findings/$target-" \
       "$corpus" "$dir/seeds/$target" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" | sed 's/^/   /'
  else
    echo "   FINDING in $target (log: $log):"
    grep -E 'ERROR|invariant broken|SUMMARY|Test unit written' "$log" | sed 's/^/   /'
    status=1
  fi
done
exit $status
