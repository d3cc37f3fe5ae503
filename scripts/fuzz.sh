#!/bin/sh
# Builds the libFuzzer targets (fuzz/) with clang in build-fuzz, the decoders they reach
# instrumented too (scripts/fuzz/build-deps.sh), and runs each on its corpus for SECONDS
# (default 10) on one core. Fails on the first crash, leak, timeout or out-of-memory;
# the input that caused it is left in build-fuzz/fuzz/ as crash-*, timeout-* or oom-*.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 600 scene_file
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-10}"
[ $# -gt 0 ] && shift
jobs="$(nproc)"; [ "$jobs" -gt 8 ] && jobs=8
# The picture, sound and font decoders, built instrumented from their Debian sources, are
# found ahead of the system's (pkg-config is asked again on every configure).
./scripts/setup-deb-src.sh
deps="$(./scripts/fuzz/build-deps.sh "$jobs")" || { echo "fuzz: the decoders could not be built" >&2; exit 1; }
pkgconfig=""
for prefix in $(echo "$deps" | tail -n 1 | tr ';' ' '); do pkgconfig="$pkgconfig${pkgconfig:+:}$prefix/lib/pkgconfig"; done
PKG_CONFIG_PATH="$pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}" cmake -S . -B build-fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DORVANTA_FUZZ=ON -DORVANTA_TESTS=OFF -DORVANTA_BENCH=OFF -U '__pkg_config_checked_*' -U 'pkgcfg_lib_*' >/dev/null
cmake --build build-fuzz -j "$jobs" --target orvanta_fuzzers
# Leaks inside third-party libraries are suppressed as in the sanitizer test suite.
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
targets="$*"
[ -n "$targets" ] || targets="$(cd fuzz/corpus && ls)"
for target in $targets; do
  echo "fuzz: $target for $seconds s"
  # A unit running 30 s fails as a timeout (a busy shared machine can stall one for seconds);
  # -report_slow_units=1 reports every unit slower than 1 s.
  (cd build-fuzz/fuzz && "./fuzz_$target" -max_total_time="$seconds" -timeout=30 -report_slow_units=1 \
      -print_final_stats=1 "corpus/$target" "../../fuzz/corpus/$target" 2>"$target.log") || {
    tail -n 60 "build-fuzz/fuzz/$target.log"; echo "fuzz: $target failed (log: build-fuzz/fuzz/$target.log)"; exit 1; }
  grep -E "^stat::number_of_executed_units|Slowest unit" "build-fuzz/fuzz/$target.log" | tr '\n' ' '; echo
done
