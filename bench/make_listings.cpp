// Writes the benchmarks' file of listings to standard output:
//   make_listings COUNT [--ziel-erloes]
// the second with a target Erlös for every listing.

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/listing_file.hpp"

int main(int argc, char* argv[]) {
    std::size_t count = 0;
    const bool targets = argc == 3 && std::strcmp(argv[2], "--ziel-erloes") == 0;
    const char* end = argc >= 2 ? argv[1] + std::strlen(argv[1]) : nullptr;
    if ((argc != 2 && !targets) || std::from_chars(argv[1], end, count).ptr != end) {
        std::fputs("usage: make_listings COUNT [--ziel-erloes]\n", stderr);
        return 2;
    }
    std::fputs(tarifolux::bench::listingHeader(targets).c_str(), stdout);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string line = tarifolux::bench::listingLine(i, targets);
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
