#!/bin/sh
# Installs every Debian package the project needs to build, test and run, and the packages
# named as arguments (scripts/web/setup-web.sh names the browser build's).
# Safe to run again: apt-get skips what is already installed.
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libfreetype-dev libharfbuzz-dev fonts-nanum fonts-dejavu-core fonts-wqy-microhei libpng-dev libstb-dev
  libsndfile1-dev zlib1g-dev
  libopencv-dev
  python3 python3-cairo python3-numpy librsvg2-bin
  iso-flags-svg gmt-dcw python3-netcdf4
  lomiri-wallpapers-16.04
  espeak-ng festival festvox-us-slt-hts sox libsox-fmt-all vorbis-tools
  flite pocketsphinx pocketsphinx-en-us
  xvfb xauth
  $*
"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done

if [ -n "$missing" ]; then
  echo "setup: installing$missing"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -q --no-install-recommends $missing
fi
