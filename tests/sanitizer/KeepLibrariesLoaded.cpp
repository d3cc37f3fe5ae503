// Preloaded into sanitizer test runs: dlclose does nothing, so no library is unmapped before
// the leak check at exit. The GL stack (libglapi, libEGL_mesa, the llvmpipe driver) keeps state
// in its own globals and is unloaded by SDL's video shutdown; once unmapped, that state reads
// as leaked from "<unknown module>", which no suppression can name. Kept mapped, it stays
// reachable, and a real leak in a library is still reported under that library's name.

#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept { return 0; }
