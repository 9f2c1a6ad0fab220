#pragma once

// A run of tarifolux-rechner over a file of listings: the file opened, its
// listings computed into the target of -o or standard output, and that target
// put in place as far as the run allows.

#include <optional>
#include <string>
#include <string_view>

namespace tarifolux::batch {

// How a run tells what it meets: one message about a file, by its name, or
// about the run, with no name.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void say(std::string_view about, std::string_view message) = 0;
};

// Runs the listings of `file` (standard input for none or "-") into `output`
// (standard output for none). Gives the exit status: kComputed, kUnreadable
// or kWrongUse.
int runFile(const std::optional<std::string>& file, const std::optional<std::string>& output,
            Messages& messages);

}  // namespace tarifolux::batch
