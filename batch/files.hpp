#pragma once

// Files for listing runs: reading and writing through POSIX descriptors, and
// a result file that appears whole or not at all.

#include <string>
#include <system_error>

#include "batch/csv.hpp"

namespace tarifolux::batch {

struct ReadError : std::system_error {
    using std::system_error::system_error;
};
struct WriteError : std::system_error {
    using std::system_error::system_error;
};

// Reads a descriptor it does not own; throws ReadError when reading fails.
class DescriptorSource : public ByteSource {
public:
    explicit DescriptorSource(int fd) : fd_(fd) {}
    std::size_t read(char* buffer, std::size_t size) override;

private:
    int fd_;
};

// Writes to a descriptor it does not own; throws WriteError when writing fails.
class DescriptorSink : public ByteSink {
public:
    explicit DescriptorSink(int fd) : fd_(fd) {}
    void write(std::string_view bytes) override;

private:
    int fd_;
};

// A result file written beside its target under a name no one can guess,
// created exclusively (so a link planted in a shared folder is never
// followed), and renamed over the target by commit(). Until then the target
// is untouched; a file that is never committed is removed.
class ReplacingFile {
public:
    // Throws std::system_error when the file cannot be created.
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    int descriptor() const { return fd_; }
    // The name of the file while it is written.
    const std::string& temporaryName() const { return temporary_; }

    // Flushes the file to disk and puts it in the target's place, with the
    // target's permissions when there was one, else those a new file gets.
    // Throws std::system_error when that fails; the target is then untouched.
    void commit();

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace tarifolux::batch
