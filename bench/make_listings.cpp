// Writes the benchmarks' file of listings to standard output:
//   make_listings COUNT

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/listing_file.hpp"

int main(int argc, char* argv[]) {
    std::size_t count = 0;
    const char* end = argc == 2 ? argv[1] + std::strlen(argv[1]) : nullptr;
    if (argc != 2 || std::from_chars(argv[1], end, count).ptr != end) {
        std::fputs("usage: make_listings COUNT\n", stderr);
        return 2;
    }
    std::fputs(tarifolux::bench::kListingHeader, stdout);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string line = tarifolux::bench::listingLine(i);
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
