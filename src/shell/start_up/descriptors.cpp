// Counts and mends the process's descriptors with fcntl, opening nothing but /dev/null (or, where
// that cannot be opened, the root directory).
#include "shell/start_up/descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <vector>

namespace tessaloop::shell {

ClosedDescriptors openClosedStandardDescriptors() {
    ClosedDescriptors closed;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        closed.set(std::size_t(fd));
        int opened = open("/dev/null", O_RDWR);
        // Without /dev/null (a sandbox that has none), the root directory holds the number: what
        // is written to it fails, and never reaches a connection.
        if (opened < 0) opened = open("/", O_RDONLY | O_DIRECTORY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
    return closed;
}

int freeDescriptors(int upTo) {
    std::vector<int> taken;
    while (int(taken.size()) < upTo) {
        const int fd = fcntl(0, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) {
            if (errno != EMFILE && errno != ENFILE) taken.resize(std::size_t(upTo), -1);
            break;
        }
        taken.push_back(fd);
    }
    for (int fd : taken)
        if (fd >= 0) close(fd);
    return int(taken.size());
}

bool outOfDescriptors() {
    const int fd = fcntl(0, F_DUPFD_CLOEXEC, 0);
    if (fd >= 0) {
        close(fd);
        return false;
    }
    return errno == EMFILE || errno == ENFILE;
}

}  // namespace tessaloop::shell
