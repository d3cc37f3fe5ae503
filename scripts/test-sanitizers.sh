#!/bin/sh
# Builds the desktop suite under the sanitizers and runs all of it, each in a build folder of
# its own: address and undefined behaviour (build-asan, Debug), then thread (build-tsan). Any
# report fails its test; suppressions name third-party libraries only (tests/sanitizer/).
#   scripts/test-sanitizers.sh [address|thread]...     (both by default)
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
jobs="$(nproc)"
kinds="${*:-address thread}"
for kind in $kinds; do
  case "$kind" in
    address) folder=build-asan; options="-DORVANTA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug" ;;
    thread) folder=build-tsan; options="-DORVANTA_SANITIZE_THREAD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo" ;;
    *) echo "usage: scripts/test-sanitizers.sh [address|thread]..." >&2; exit 2 ;;
  esac
  echo "sanitizers: $kind in $folder"
  # shellcheck disable=SC2086
  cmake -S . -B "$folder" -G Ninja $options -DORVANTA_BENCH=OFF >/dev/null
  cmake --build "$folder" -j "$jobs"
  ctest --test-dir "$folder" -j "$jobs" --output-on-failure --timeout 600
done
