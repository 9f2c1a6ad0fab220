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

int refuseOrOpen(const char* name, const char* path, int flags, int mode) {
    if (anonymous(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const auto real = reinterpret_cast<OpenFunction>(::dlsym(RTLD_NEXT, name));
    return real(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int mode = (flags & O_CREAT) || anonymous(flags) ? va_arg(arguments, int) : 0;
    va_end(arguments);
    return refuseOrOpen("open", path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int mode = (flags & O_CREAT) || anonymous(flags) ? va_arg(arguments, int) : 0;
    va_end(arguments);
    return refuseOrOpen("open64", path, flags, mode);
}
