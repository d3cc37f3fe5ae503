#!/bin/sh
# Installs what the project needs, builds everything and runs every test, the browser build's
# too (scripts/build-web.sh); then, where clang is present, builds the fuzzers and runs each
# briefly on its corpus (scripts/fuzz.sh).
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_WERROR=ON
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300
# The browser build and its tests in headless Chromium (Browser*Test).
./scripts/build-web.sh --build-only
ctest --test-dir build-web --output-on-failure --timeout 900
if command -v clang++ >/dev/null 2>&1; then
  ./scripts/fuzz.sh 10
else
  echo "test: clang++ is not installed; the fuzzers are not built"
fi
