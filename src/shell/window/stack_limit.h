// For the window's game: the main thread's stack, which bounds how deep shuffles may nest on it.
#pragma once

namespace tessaloop::shell {

// The main thread's stack limit in bytes (getrlimit's RLIMIT_STACK, its soft limit, which the
// kernel grows that stack up to); an unlimited stack counts as the largest number.
unsigned long long mainStackBytes();

}  // namespace tessaloop::shell
