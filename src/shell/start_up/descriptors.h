// The process's file descriptors at start-up: the standard three made safe to use, and how many
// more can be opened.
#pragma once

#include <bitset>

namespace tessaloop::shell {

// Opens /dev/null on any of the standard descriptors 0-2 that is closed (the root directory where
// /dev/null cannot be opened): otherwise the next file opened would take its number (the display
// connection, say), and what is meant for standard output or standard error would be written
// into it.
// Says which of them were closed (bit 1: standard output), for what is to be written there.
using ClosedDescriptors = std::bitset<3>;
ClosedDescriptors openClosedStandardDescriptors();

// How many more descriptors can be opened, counting up to `upTo`.
int freeDescriptors(int upTo);

// Whether no descriptor more can be opened, for the process or the whole system.
bool outOfDescriptors();

}  // namespace tessaloop::shell
