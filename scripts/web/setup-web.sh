#!/bin/sh
# Installs the Debian packages the browser build and its tests need, on top of
# scripts/setup-debian.sh's: the wasm toolchain, a browser to test in, ffmpeg for the test's
# camera video and the site's icons, hb-subset for its fonts, and dpkg-dev for unpacking the
# dependencies' Debian sources. Adds deb-src entries mirroring the machine's own Debian
# entries when there are none, so `apt-get source` works. Safe to run again.
set -eu
cd "$(dirname "$0")/../.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# deb-src entries mirror the machine's deb entries, one-line and deb822 formats alike.
if ! grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  tmp="$(mktemp)"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -n '/^Types:/,/^$/p' "$f" | sed 's/^Types: .*/Types: deb-src/' >>"$tmp"
    echo >>"$tmp"
  done
  [ -s "$tmp" ] && $SUDO cp "$tmp" /etc/apt/sources.list.d/orvanta-deb-src.sources
  : >"$tmp"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && grep -E '^deb ' "$f" | sed 's/^deb /deb-src /' >>"$tmp"
  done
  [ -s "$tmp" ] && $SUDO cp "$tmp" /etc/apt/sources.list.d/orvanta-deb-src.list
  rm -f "$tmp"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get update -q
fi

# A node installed from elsewhere brings its own npm: only a missing one is installed.
node=""
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || node="nodejs npm"
# shellcheck disable=SC2086
./scripts/setup-debian.sh emscripten chromium ffmpeg libharfbuzz-bin dpkg-dev $node
