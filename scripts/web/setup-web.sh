#!/bin/sh
# Installs the Debian packages the browser build and its tests need, on top of
# scripts/setup-debian.sh: the wasm toolchain, a browser to test in, ffmpeg for the test's
# camera video, and dpkg-dev for fetching the dependencies' Debian sources. Also adds deb-src
# lines for the machine's own Debian sources when there are none, so `apt-get source` works.
# Safe to run again.
set -eu

PACKAGES="emscripten chromium ffmpeg dpkg-dev nodejs npm"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# A node installed from elsewhere brings its own npm: accept any working pair.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  missing="$(echo "$missing" | sed 's/ nodejs//; s/ npm//')"
fi

# deb-src entries mirror the machine's deb entries, one-line and deb822 formats alike.
sources_added=""
if ! grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  tmp="$(mktemp)"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -n '/^Types:/,/^$/p' "$f" | sed 's/^Types: .*/Types: deb-src/' >>"$tmp"
    echo >>"$tmp"
  done
  if [ -s "$tmp" ]; then
    $SUDO cp "$tmp" /etc/apt/sources.list.d/orvanta-deb-src.sources
    sources_added=yes
  fi
  : >"$tmp"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && grep -E '^deb ' "$f" | sed 's/^deb /deb-src /' >>"$tmp"
  done
  if [ -s "$tmp" ]; then
    $SUDO cp "$tmp" /etc/apt/sources.list.d/orvanta-deb-src.list
    sources_added=yes
  fi
  rm -f "$tmp"
fi

if [ -n "$missing" ] || [ -n "$sources_added" ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
fi
if [ -n "$missing" ]; then
  echo "setup-web: installing$missing"
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -q --no-install-recommends $missing
fi
