#pragma once

// The check of a fuzz target: an invariant that fails names itself and aborts,
// which libFuzzer reports with the input that broke it.

#include <cstdio>
#include <cstdlib>

namespace tarifolux::fuzzing {

[[noreturn]] inline void fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::abort();
}

}  // namespace tarifolux::fuzzing

#define FUZZ_CHECK(condition)                                           \
    do {                                                                \
        if (!(condition)) {                                             \
            ::tarifolux::fuzzing::fail(__FILE__, __LINE__, #condition); \
        }                                                               \
    } while (false)
