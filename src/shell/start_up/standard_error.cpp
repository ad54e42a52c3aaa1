// Holds standard error with a memory file behind descriptor 2, put back with dup2.
#include "shell/start_up/standard_error.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

namespace tessaloop::shell {

void StandardErrorHold::catchWrites() {
    // Numbered from 3 up, the copy cannot land on a closed standard descriptor.
    real_ = fcntl(2, F_DUPFD_CLOEXEC, 3);
    caught_ = memfd_create("tessaloop-start-up", MFD_CLOEXEC);
    if (real_ < 0 || caught_ < 0 || dup2(caught_, 2) < 0) giveBack(false);
}

// Descriptor 2 is put back first, so the caught text goes to the real standard error. A second
// call finds both fields at -1 and does nothing.
void StandardErrorHold::giveBack(bool written) {
    if (real_ >= 0) {
        dup2(real_, 2);
        close(real_);
        real_ = -1;
    }
    if (caught_ < 0) return;
    char buffer[4096];
    ssize_t n;
    // Descriptor 2 shared this offset, which its writes left at the end.
    lseek(caught_, 0, SEEK_SET);
    while (written && (n = read(caught_, buffer, sizeof buffer)) > 0)
        if (write(2, buffer, std::size_t(n)) != n) break;
    close(caught_);
    caught_ = -1;
}

void StandardErrorHold::writeReal(const std::string& text) const {
    const int fd = real_ >= 0 ? real_ : 2;
    if (write(fd, text.data(), text.size()) < 0) return;
}

}  // namespace tessaloop::shell
