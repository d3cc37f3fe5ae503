#!/bin/sh
# Installs what the project needs, builds the app and runs it. Extra arguments go to orvanta.
# Without a display it runs headless for a bounded number of frames and writes screenshots.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target orvanta
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  set -- --headless --frames 600 --screenshot-every 120 --screenshot-dir build/screenshots
fi
exec ./build/cmd/orvanta/orvanta "$@"
