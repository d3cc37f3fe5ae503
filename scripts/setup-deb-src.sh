#!/bin/sh
# Adds deb-src entries mirroring the machine's own Debian entries when there are none, so
# `apt-get source` works for the scripts that build libraries from their Debian sources
# (scripts/web/build-deps.sh, scripts/fuzz/build-deps.sh). Safe to run again.
set -eu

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
