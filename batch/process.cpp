#include "batch/process.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace tarifolux::batch {

void openStandardStreams() {
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) {
            continue;
        }
        // open() takes the lowest free descriptor: this one. Opened the other
        // way round (input for writing, output for reading), so that any use
        // still fails with EBADF, as it would have on the closed descriptor.
        const int opened = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (opened != fd) {
            std::_Exit(2);
        }
    }
#endif
}

void failWritesBeyondTheSizeLimit() {
#ifndef _WIN32
    ::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace tarifolux::batch
