#!/bin/sh
# Installs what the project needs, builds the app and runs it. Extra arguments go to orvanta.
# With a display it opens a window. Without one (and without arguments) it takes the app's tour
# offscreen: every screen from the intro to the close question, a screenshot of each and a
# contact sheet in build/screenshots, the log in build/orvanta.log.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target orvanta
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  rm -rf build/screenshots build/orvanta.log
  status=0
  ./build/cmd/orvanta/orvanta --headless --screenshot-dir build/screenshots --log build/orvanta.log || status=$?
  if [ "$status" -ne 0 ]; then
    echo "run.sh: the tour did not reach its end (exit $status); see build/orvanta.log and build/screenshots" >&2
    exit "$status"
  fi
  echo "run.sh: the tour's screenshots and contact-sheet.png in build/screenshots, log in build/orvanta.log"
  exit 0
fi
exec ./build/cmd/orvanta/orvanta "$@"
