#!/bin/sh
# Installs what the project needs, builds the app and runs it. Extra arguments go to orvanta.
# With a display it opens a window. Without one (and without arguments) it renders offscreen
# for a bounded run and writes screenshots to build/screenshots and the log to build/orvanta.log.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target orvanta
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  rm -rf build/screenshots
  ./build/cmd/orvanta/orvanta --headless --frames 600 --screenshot-every 120 \
    --screenshot-dir build/screenshots --log build/orvanta.log
  echo "run.sh: screenshots in build/screenshots, log in build/orvanta.log"
  exit 0
fi
exec ./build/cmd/orvanta/orvanta "$@"
