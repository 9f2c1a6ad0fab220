#pragma once

// How much memory the test process holds: the bytes its heap has handed out
// and not taken back, and its resident set.

#include <unistd.h>

#include <cstddef>
#include <fstream>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARIFOLUX_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TARIFOLUX_ASAN 1
#endif

#if defined(TARIFOLUX_ASAN)
// From the sanitizer runtime; g++ ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace tarifolux::testing {

inline constexpr bool kUnderAddressSanitizer =
#if defined(TARIFOLUX_ASAN)
    true;
#else
    false;
#endif

// Bytes allocated and not yet freed. Under AddressSanitizer its own allocator
// counts them (freed blocks waiting in its quarantine are not counted); else
// glibc's malloc does, over all its arenas and mapped blocks.
inline std::size_t heapBytesInUse() {
#if defined(TARIFOLUX_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// The resident set, from /proc/self/statm.
inline std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace tarifolux::testing
