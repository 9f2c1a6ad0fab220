#pragma once

// Files for listing runs: reading and writing through POSIX descriptors, and
// the target of -o: a regular file replaced whole or not at all, or a
// device or pipe written into as into standard output.

#include <memory>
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
// The replacing file cannot be made, as the folder may not be written into
// (where the target file itself may be).
struct FolderNotWritableError : std::system_error {
    using std::system_error::system_error;
};
// The result's permissions cannot be set.
struct PermissionsError : std::system_error {
    using std::system_error::system_error;
};
// The target is a symbolic link that points to nothing.
struct DanglingLinkError : std::system_error {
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

// A result file that takes the place of the file it replaces only when it is
// complete, and under a name no one can guess. On Linux it is made without a
// name (O_TMPFILE) in the target's folder and given one only by commit(), so
// nothing is left behind whatever ends the process. Where the file system
// has no such files it is made beside the target under a hidden random name
// that fits wherever the target's name does, created exclusively (so a link
// planted in a shared folder is never followed), and removed when it is
// never committed, also when the process is ended meanwhile by any signal
// that ends it and can be caught (one replacing file at a time; a signal the
// process ignored from its start stays ignored). SIGXFSZ is ignored from the
// first replacing file on, so that a write beyond the size limit fails with
// EFBIG.
class ReplacingFile {
public:
    // `target` names a regular file or nothing, not a link. Throws
    // FolderNotWritableError when the folder may not be written into, and
    // std::system_error when the file cannot be created otherwise.
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    int descriptor() const { return fd_; }
    // The name of the file while it is written; empty while it has none.
    const std::string& temporaryName() const { return temporary_; }

    // Flushes the file to disk and puts it in the target's place, with the
    // target's permissions and, where the process may set them, its owner
    // and group when there was one, else what a new file gets. Throws
    // PermissionsError when the permissions cannot be set and
    // std::system_error when anything else fails; the target is untouched
    // then, unless only the folder cannot be flushed to disk after the
    // rename.
    void commit();

private:
    void giveName();

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

// Where -o sends the result. A name of an open descriptor (/dev/stdout,
// /dev/fd/N, /proc/self/fd/N), or a link to one, is that descriptor, written
// into where it stands. Any other symbolic link is followed to the file it
// points to. A regular file, or a name that is free, is replaced through a
// ReplacingFile; a device or a FIFO is opened and written into, never
// replaced.
class OutputFile {
public:
    // Throws DanglingLinkError for a link that points to nothing, and
    // std::system_error when the target cannot be opened or the replacing
    // file not created (a folder gives EISDIR, a socket ENXIO).
    explicit OutputFile(const std::string& target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int descriptor() const;
    // Whether the target is replaced (rather than written into).
    bool replaces() const { return replacing_ != nullptr; }
    // Whether there was a file to replace.
    bool existed() const { return existed_; }
    // Whether the file replaced has other names (hard links), which keep its
    // old content.
    bool otherNames() const { return otherNames_; }

    // Puts the result in place: renames a replacing file over the target,
    // closes a device. Throws std::system_error when that fails.
    void commit();

private:
    std::unique_ptr<ReplacingFile> replacing_;
    int fd_ = -1;  // a device or FIFO written into
    bool otherNames_ = false;
    bool existed_ = false;
};

}  // namespace tarifolux::batch
