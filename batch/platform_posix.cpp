/*
 * POSIX side of the platform calls, each a thin wrapper over one system call.
 */
#include <fcntl.h>
#include <unistd.h>

#include "batch/platform.hpp"

namespace tarifolux::batch {

// O_CLOEXEC keeps the descriptor from passing into any program this process starts.
int openForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

void closeDescriptor(int fd) {
    ::close(fd);
}

bool isTerminal(int fd) {
    return ::isatty(fd) != 0;
}

bool mayWrite(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

std::vector<std::string> argumentsOf(int argc, char* argv[]) {
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace tarifolux::batch
