// A UTF-8 character type chosen before Qt starts, as Qt 6.5 and later choose one themselves, but
// silently.
#pragma once

#include <string>

namespace tessaloop::shell {

// Qt 6.5 and later, as the application object is made, apply the environment's locale and, where
// its character type (LC_CTYPE) is not UTF-8 — LANG unset or C, or naming a locale the C library
// lacks — switch the character type to the same locale's UTF-8 form, else to C.UTF-8, and print
// four lines about it on stderr: fatal under QT_FATAL_WARNINGS, so that the game could not start.
// Made first thing in main(), where the running Qt does so (qt_runtime.h), this makes the same
// choice before Qt looks: in the environment, where Qt will apply it (LC_CTYPE, with an LC_ALL
// spread over the other categories it stood for), and in the program alone where Qt's own
// application of the environment will fail on a missing locale and leave it as it is. Only the
// character type changes: the language, messages, numbers and dates read from the environment stay
// as they were. Returns the character type chosen, or nothing where the environment's is UTF-8
// already or no UTF-8 one is to be had.
std::string selectUtf8CharacterType();

}  // namespace tessaloop::shell
