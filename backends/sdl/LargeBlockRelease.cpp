#include "backends/sdl/LargeBlockRelease.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orv {

void ReleaseLargeBlocksAtOnce() {
#if defined(__GLIBC__)
    // Blocks from 128 KiB up (the library's own starting value) are mapped and unmapped one by one;
    // setting it also turns off the threshold's growth.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace orv
