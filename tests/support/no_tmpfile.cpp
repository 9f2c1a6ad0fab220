// Preloaded into a program run by the tests: a file system that has no files
// without a name, as some have not (open with O_TMPFILE fails with
// EOPNOTSUPP). Every other open goes through.

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

using OpenFunction = int (*)(const char*, int, ...);

bool anonymous(int flags) {
    return (flags & O_TMPFILE) == O_TMPFILE;
}

// Opens as the C library would, the mode taken from the arguments where the
// flags call for one.
int refuseOrOpen(const char* path, int flags, va_list arguments) {
    const int mode = (flags & O_CREAT) || anonymous(flags) ? va_arg(arguments, int) : 0;
    if (anonymous(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const auto real = reinterpret_cast<OpenFunction>(::dlsym(RTLD_NEXT, "open"));
    return real(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = refuseOrOpen(path, flags, arguments);
    va_end(arguments);
    return fd;
}

// The same function under its large-file name, which glibc also exports.
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));
