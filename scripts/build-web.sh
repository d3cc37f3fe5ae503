#!/bin/sh
# Builds the app for browsers and serves it on 127.0.0.1:
#   1. the Debian packages it needs (scripts/web/setup-web.sh, with scripts/setup-debian.sh's);
#   2. the libraries it links, built from their Debian sources for wasm into a cache outside
#      the clone (scripts/web/build-deps.sh; reused when present);
#   3. the content, by the desktop build (build/content), and its packer (orvanta-pack);
#   4. the app with emcmake in build-web/, and the site in build-web/site;
#   5. serves the site with the headers threads need, unless --build-only.
#   scripts/build-web.sh [--build-only] [--port N]       (port 8080 by default)
set -eu
cd "$(dirname "$0")/.."
serve=yes
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve= ;;
    --port) port="$2"; shift ;;
    *) echo "usage: scripts/build-web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
jobs="$(nproc)"; [ "$jobs" -gt 6 ] && jobs=6

./scripts/web/setup-web.sh
export NODE_PATH=/usr/share/nodejs
# A failed library build stops here, with its message (build-deps.sh prints the end of its log).
deps="$(./scripts/web/build-deps.sh "$jobs")" || { echo "build-web: the libraries could not be built" >&2; exit 1; }
prefixes="$(echo "$deps" | tail -n 1)"

if [ ! -f build/CMakeCache.txt ]; then cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; fi
targets="content_data orvanta-pack"
for target in content_assets content_scenes; do
  ninja -C build -t targets all | grep -q "^$target:" && targets="$targets $target"
done
# shellcheck disable=SC2086
cmake --build build -j "$jobs" --target $targets

pkgconfig=""
for prefix in $(echo "$prefixes" | tr ';' ' '); do
  [ -d "$prefix/lib/pkgconfig" ] && pkgconfig="$pkgconfig${pkgconfig:+:}$prefix/lib/pkgconfig"
done
# pkg-config reads only the wasm prefixes, never the machine's own .pc files.
PKG_CONFIG_LIBDIR="$pkgconfig" PKG_CONFIG_PATH="" emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$prefixes" -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" >/dev/null
cmake --build build-web -j "$jobs"
python3 scripts/web/make-site.py build-web build/content build-web/site build/cmd/orvanta-pack/orvanta-pack
echo "build-web: the site is in build-web/site ($(du -sh build-web/site | cut -f1))"
# The browser tests' DevTools client (ctest --test-dir build-web runs them).
mkdir -p build-web/browser-tests
if ! cmp -s tests/web/package.json build-web/browser-tests/package.json || [ ! -d build-web/browser-tests/node_modules ]; then
  cp tests/web/package.json build-web/browser-tests/package.json
  (cd build-web/browser-tests && npm install --no-audit --no-fund --loglevel=error)
fi

if [ -n "$serve" ]; then exec node scripts/web/serve.mjs build-web/site "$port"; fi
