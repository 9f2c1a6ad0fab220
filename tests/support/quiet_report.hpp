#pragma once

#include <cstddef>
#include <string_view>

#include "batch/listing_file.hpp"

namespace tarifolux::testing {

// A report of a listing run that only counts what it is told.
class QuietReport : public batch::Report {
public:
    void columns(std::string_view) override {}
    void listing(long, long, std::string_view) override { ++listings; }
    void file(std::string_view) override { ++files; }
    std::size_t listings = 0;
    std::size_t files = 0;
};

}  // namespace tarifolux::testing
