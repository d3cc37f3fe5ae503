#!/bin/sh
# Installs the Debian packages the browser build and its tests need, on top of
# scripts/setup-debian.sh's: the wasm toolchain, a browser to test in, ffmpeg for the test's
# camera video and the site's icons, hb-subset for its fonts, and dpkg-dev for unpacking the
# dependencies' Debian sources (whose entries scripts/setup-deb-src.sh adds). Safe to run again.
set -eu
cd "$(dirname "$0")/../.."

./scripts/setup-deb-src.sh

# A node installed from elsewhere brings its own npm: only a missing one is installed.
node=""
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || node="nodejs npm"
# shellcheck disable=SC2086
./scripts/setup-debian.sh emscripten chromium ffmpeg libharfbuzz-bin dpkg-dev $node
