# The browser build (emcmake): wasm with threads, SIMD and exceptions for every object, WebGL2
# through html5.h. It builds the engine, the app and the backends that run in a browser; the
# desktop-only folders stay out; the site is made from a desktop build's content folder
# (scripts/build-web.sh).
set(ORVANTA_WEB_FLAGS -pthread -msimd128 -fexceptions)
add_compile_options(${ORVANTA_WEB_FLAGS})
add_link_options(${ORVANTA_WEB_FLAGS})
set(ORVANTA_SKIP "backends/sdl;backends/headless;tools/content;tools/scenes" CACHE STRING "" FORCE)
set(ORVANTA_TESTS OFF CACHE BOOL "" FORCE)
set(ORVANTA_BENCH OFF CACHE BOOL "" FORCE)
# libc++ 13 keeps coroutines in std::experimental (engine/routine/Coroutine.h); clang 14 warns on
# every coroutine it finds there.
add_compile_options(-Wno-deprecated-experimental-coroutine)
