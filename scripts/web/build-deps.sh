#!/bin/sh
# Builds the libraries the browser build links, from their Debian sources, for wasm (threads,
# SIMD, exceptions), each into its own prefix under the cache:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/orvanta-web/<name>-<version>
# A prefix that is complete (it holds .built) is reused as it is, so a rebuild costs nothing.
# The versions are those of the machine's -dev packages, so the browser build links what the
# desktop build links. Prints the prefixes on its last line as a ';' list; the first library
# that fails to build stops it (status 1) with the end of that build's log and its name.
#   scripts/web/build-deps.sh [JOBS]
set -eu
jobs="${1:-$(nproc)}"
[ "$jobs" -gt 6 ] && jobs=6
cache="${XDG_CACHE_HOME:-$HOME/.cache}/orvanta-web"
. "$(dirname "$0")/../lib/debian-sources.sh"
lock_cache
export NODE_PATH=/usr/share/nodejs
# Every object of a threaded wasm module must be built with atomics; the tracker uses SIMD.
export CFLAGS="-pthread -msimd128 -fexceptions"
export CXXFLAGS="$CFLAGS"
emulator="/usr/bin/node;--no-experimental-fetch"
prefixes=""
flavour=web

# configure_dep SOURCE BUILD PREFIX CMAKE_ARGS...: a CMake project configured for wasm.
configure_dep() {
  source_dir="$1"; build_dir="$2"; install_dir="$3"; shift 3
  emcmake cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$install_dir" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
    -DCMAKE_FIND_ROOT_PATH="${prefixes#;}" -DBUILD_SHARED_LIBS=OFF "$@"
}

# zlib's own CMake file insists on a shared library, which wasm has not: its configure script.
zlib() {
  ver="$(version zlib1g-dev)"
  needs_build zlib "$ver" || return 0
  src="$(fetch zlib "$ver")"
  echo "build-deps: building zlib $ver" >&2
  rm -rf "$prefix"
  (cd "$src" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
    emmake make install) >"$src/build-web.log" 2>&1 || failed zlib "$src/build-web.log"
  touch "$prefix/.built"
}
zlib
cmake_dep freetype "$(version libfreetype-dev)" . -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_dep harfbuzz "$(version libharfbuzz-dev)" . -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
# Only the modules the tracker uses; no codecs, GUI, video I/O or parallel frameworks but
# pthreads; wasm SIMD for the universal intrinsics.
cmake_dep opencv "$(version libopencv-dev)" . -DBUILD_LIST=core,imgproc,features2d,flann,calib3d \
  -DBUILD_TESTS=OFF -DBUILD_PERF_TESTS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_opencv_apps=OFF \
  -DBUILD_DOCS=OFF -DBUILD_JAVA=OFF -DBUILD_opencv_python3=OFF -DBUILD_opencv_js=OFF \
  -DWITH_PTHREADS_PF=ON -DWITH_OPENCL=OFF -DWITH_IPP=OFF -DWITH_ITT=OFF -DWITH_EIGEN=OFF \
  -DWITH_LAPACK=OFF -DWITH_OPENEXR=OFF -DWITH_JPEG=OFF -DWITH_PNG=OFF -DWITH_TIFF=OFF \
  -DWITH_WEBP=OFF -DWITH_JASPER=OFF -DWITH_OPENJPEG=OFF -DWITH_PROTOBUF=OFF -DWITH_QUIRC=OFF \
  -DWITH_ADE=OFF -DWITH_VA=OFF -DWITH_GTK=OFF -DWITH_FFMPEG=OFF -DWITH_GSTREAMER=OFF \
  -DWITH_V4L=OFF -DWITH_1394=OFF -DWITH_IMGCODEC_HDR=OFF -DWITH_IMGCODEC_SUNRASTER=OFF \
  -DWITH_IMGCODEC_PXM=OFF -DWITH_IMGCODEC_PFM=OFF -DBUILD_ZLIB=OFF -DCV_ENABLE_INTRINSICS=ON \
  -DCPU_BASELINE= -DCPU_DISPATCH= -DCV_TRACE=OFF -DOPENCV_GENERATE_PKGCONFIG=OFF \
  -DENABLE_PIC=OFF -DOPENCV_ENABLE_NONFREE=OFF

# The header-only libraries: nlohmann-json, glm; their CMake configs place the headers relative
# to themselves. stb: its headers, and its implementation built here (stb_image, stb_vorbis).
headers() {
  ver="$(version nlohmann-json3-dev)-$(version libglm-dev)-$(version libstb-dev)"
  needs_build headers "$ver" || return 0
  rm -rf "$prefix"
  mkdir -p "$prefix/include" "$prefix/share/cmake" "$prefix/lib/pkgconfig"
  cp -r /usr/include/nlohmann /usr/include/glm /usr/include/stb "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/glm "$prefix/share/cmake/"
  src="$(fetch libstb "$(version libstb-dev)")"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include "stb_image.h"\n' >"$prefix/stb_image.c"
  emcc $CFLAGS -O2 -I"$src" -c "$prefix/stb_image.c" -o "$prefix/stb_image.o"
  emcc $CFLAGS -O2 -I"$src" -c "$src/stb_vorbis.c" -o "$prefix/stb_vorbis.o"
  emar rcs "$prefix/lib/libstb.a" "$prefix/stb_image.o" "$prefix/stb_vorbis.o"
  rm -f "$prefix"/*.o "$prefix"/*.c
  printf 'prefix=%s\nName: stb\nDescription: stb\nVersion: 0.0\nLibs: -L${prefix}/lib -lstb\nCflags: -I${prefix}/include/stb\n' \
    "$prefix" >"$prefix/lib/pkgconfig/stb.pc"
  touch "$prefix/.built"
}
headers

echo "${prefixes#;}"
