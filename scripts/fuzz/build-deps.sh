#!/bin/sh
# Builds the decoders the fuzzers reach from their Debian sources, instrumented as the fuzzers
# are (address sanitizer and libFuzzer's coverage), so a fuzzer sees inside them: stb_image and
# stb_vorbis, libogg, libvorbis and libsndfile, FreeType and HarfBuzz. Each goes into its own
# prefix under the cache, reused once complete (it holds .built):
#   ${XDG_CACHE_HOME:-$HOME/.cache}/orvanta-fuzz/<name>-<version>
# The versions are those of the machine's -dev packages. libsndfile's FLAC and Opus codecs
# stay the system's (not instrumented). Prints the prefixes on its last line as a ';' list; the
# first library that fails to build stops it (status 1) with the end of that build's log.
#   scripts/fuzz/build-deps.sh [JOBS]
set -eu
jobs="${1:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8
cache="${XDG_CACHE_HOME:-$HOME/.cache}/orvanta-fuzz"
. "$(dirname "$0")/../lib/debian-sources.sh"
lock_cache
export CC=clang CXX=clang++
export CFLAGS="-O1 -g -fno-omit-frame-pointer -fsanitize=address,fuzzer-no-link"
export CXXFLAGS="$CFLAGS"
export LDFLAGS="-fsanitize=address"
prefixes=""
flavour=fuzz

# configure_dep SOURCE BUILD PREFIX CMAKE_ARGS...: a CMake project configured as shared
# libraries that find the prefixes built before them first, and load them (not the system's
# copies) at run time.
configure_dep() {
  source_dir="$1"; build_dir="$2"; install_dir="$3"; shift 3
  cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_PREFIX="$install_dir" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_PREFIX_PATH="${prefixes#;}" \
    -DCMAKE_INSTALL_RPATH_USE_LINK_PATH=ON -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF "$@"
}

cmake_dep libogg "$(version libogg-dev)" . -DINSTALL_DOCS=OFF
cmake_dep libvorbis "$(version libvorbis-dev)" .
cmake_dep libsndfile "$(version libsndfile1-dev)" . -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
  -DENABLE_CPACK=OFF -DENABLE_MPEG=OFF -DINSTALL_MANPAGES=OFF -DENABLE_EXTERNAL_LIBS=ON
cmake_dep freetype "$(version libfreetype-dev)" . -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_dep harfbuzz "$(version libharfbuzz-dev)" . -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF

# stb: its headers, and the implementations the project uses built into one library.
stb() {
  ver="$(version libstb-dev)"
  needs_build stb "$ver" || return 0
  src="$(fetch libstb "$ver")"
  echo "build-deps: building stb $ver" >&2
  rm -rf "$prefix"
  mkdir -p "$prefix/include/stb" "$prefix/lib/pkgconfig"
  cp "$src"/stb_*.h "$prefix/include/stb/"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include "stb_image.h"\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include "stb_image_write.h"\n' \
    >"$prefix/stb.c"
  $CC $CFLAGS -fPIC -shared -I"$src" "$prefix/stb.c" "$src/stb_vorbis.c" -lm -o "$prefix/lib/libstb.so" \
    >"$prefix/build.log" 2>&1 || failed stb "$prefix/build.log"
  rm -f "$prefix/stb.c"
  printf 'prefix=%s\nName: stb\nDescription: stb\nVersion: 0.0\nLibs: -L${prefix}/lib -lstb\nCflags: -I${prefix}/include/stb\n' \
    "$prefix" >"$prefix/lib/pkgconfig/stb.pc"
  touch "$prefix/.built"
}
stb

echo "${prefixes#;}"
