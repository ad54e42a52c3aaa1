// The main thread's stack limit, as the kernel enforces it.
#include "shell/window/stack_limit.h"

#include <sys/resource.h>

#include <limits>

namespace tessaloop::shell {

unsigned long long mainStackBytes() {
    rlimit limit{};
    // Not known: the size most systems give, 8 MB.
    if (getrlimit(RLIMIT_STACK, &limit) != 0) return 8ULL << 20;
    if (limit.rlim_cur == RLIM_INFINITY) return std::numeric_limits<unsigned long long>::max();
    return limit.rlim_cur;
}

}  // namespace tessaloop::shell
