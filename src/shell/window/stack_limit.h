// The main thread's stack: how far the nesting of shuffles may go on it.
#pragma once

namespace tessaloop::shell {

// The main thread's stack limit in bytes (getrlimit's RLIMIT_STACK, its soft limit, which the
// kernel grows that stack up to); an unlimited stack counts as the largest number.
unsigned long long mainStackBytes();

}  // namespace tessaloop::shell
