# Helpers for the scripts that build libraries from their Debian sources into a cache of
# prefixes (scripts/web/build-deps.sh, scripts/fuzz/build-deps.sh). Sourced with `.` after
# setting $cache; the sourcing script runs with `set -eu`.

# lock_cache: one build at a time uses $cache; another one waits here until this one ends.
lock_cache() {
  mkdir -p "$cache/src"
  exec 9>"$cache/.lock"
  if ! flock -n 9; then
    echo "build-deps: waiting for another build using $cache" >&2
    flock 9
  fi
}

# version DEV_PACKAGE: the source version the installed -dev package was built from.
version() { dpkg-query -W -f='${source:Version}' "$1"; }

# failed NAME LOG: stops the script with the end of the failed build's log.
failed() {
  tail -n 40 "$2" >&2
  echo "build-deps: building $1 failed (log: $2)" >&2
  exit 1
}

# fetch SOURCE VERSION: unpacks the Debian source into $cache/src/SOURCE-VERSION (once) and
# prints that folder. Falls back to the newest version when that one is not served.
fetch() {
  dir="$cache/src/$1-$(echo "$2" | tr ':~+' '___')"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$cache/src/dl-$1"
    mkdir -p "$cache/src/dl-$1"
    (cd "$cache/src/dl-$1" && { apt-get source -q --download-only "$1=$2" >&2 || apt-get source -q --download-only "$1" >&2; })
    dpkg-source --no-check -x "$cache/src/dl-$1"/*.dsc "$dir" >&2
    rm -rf "$cache/src/dl-$1"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# needs_build NAME VERSION: sets $prefix to NAME's prefix $cache/NAME-VERSION and adds it to
# $prefixes; true while that prefix is not complete (it holds .built once it is).
needs_build() {
  prefix="$cache/$1-$(echo "$2" | tr ':~+' '___')"
  prefixes="$prefixes;$prefix"
  [ ! -f "$prefix/.built" ]
}

# cmake_dep NAME VERSION SOURCE_SUBDIR CMAKE_ARGS...: configures (through the sourcing
# script's `configure_dep SOURCE BUILD PREFIX CMAKE_ARGS...`), builds with $jobs jobs and
# installs a CMake project into its prefix $cache/NAME-VERSION, which is added to $prefixes.
# The build folder is SOURCE/build-$flavour, its log beside it.
cmake_dep() {
  name="$1"; ver="$2"; sub="$3"; shift 3
  needs_build "$name" "$ver" || return 0
  src="$(fetch "$name" "$ver")"
  build="$src/build-$flavour"
  echo "build-deps: building $name $ver" >&2
  rm -rf "$prefix" "$build"
  configure_dep "$src/$sub" "$build" "$prefix" "$@" >"$build.log" 2>&1 || failed "$name" "$build.log"
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 || failed "$name" "$build.log"
  rm -rf "$build"
  touch "$prefix/.built"
}
