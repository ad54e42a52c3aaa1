// Preloaded into the game by a test: socket() fails for AF_UNIX, as in a sandbox that allows no
// local sockets (EACCES), or as when the system's file table has filled (ENFILE, with
// NO_LOCAL_SOCKETS=ENFILE: from that first failure on, no descriptor can be duplicated either).
// Descriptors stay free until then, and every other family and call works as before.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

bool tableFull = false;

int failure() {
    const char* mode = std::getenv("NO_LOCAL_SOCKETS");
    return mode && std::strcmp(mode, "ENFILE") == 0 ? ENFILE : EACCES;
}

}  // namespace

extern "C" int socket(int domain, int type, int protocol) {
    if (domain == AF_UNIX || tableFull) {
        errno = failure();
        tableFull = errno == ENFILE;
        return -1;
    }
    return static_cast<int>(syscall(SYS_socket, domain, type, protocol));
}

extern "C" int fcntl(int fd, int cmd, ...) {
    va_list ap;
    va_start(ap, cmd);
    const unsigned long arg = va_arg(ap, unsigned long);  // unused by the commands that take none
    va_end(ap);
    if (tableFull && (cmd == F_DUPFD || cmd == F_DUPFD_CLOEXEC)) {
        errno = ENFILE;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fcntl, fd, cmd, arg));
}
