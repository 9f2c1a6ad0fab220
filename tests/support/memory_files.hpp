#pragma once

// A source that hands out its bytes in pieces of a chosen size, and a sink
// that keeps what it is given.

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "batch/csv.hpp"

namespace tarifolux::testing {

class MemorySource : public batch::ByteSource {
public:
    MemorySource(std::string_view bytes, std::size_t chunk) : bytes_(bytes), chunk_(chunk) {}
    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min({size, chunk_, bytes_.size()});
        std::memcpy(buffer, bytes_.data(), n);
        bytes_.remove_prefix(n);
        return n;
    }

private:
    std::string_view bytes_;
    std::size_t chunk_;
};

class MemorySink : public batch::ByteSink {
public:
    void write(std::string_view more) override { bytes.append(more); }
    std::string bytes;
};

}  // namespace tarifolux::testing
