#include "engine/diag/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace orv::detail {

void ContractBroken(const char* contract, const char* condition, const char* file, int line) {
    // Straight to stderr: the log may be muted or be what broke.
    std::fprintf(stderr, "contract broken: %s (%s) at %s:%d\n", contract, condition, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace orv::detail
