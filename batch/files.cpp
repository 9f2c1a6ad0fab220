#include "batch/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace tarifolux::batch {

namespace {

template <class Error = std::system_error>
[[noreturn]] void throwErrno(const char* what) {
    throw Error(errno, std::generic_category(), what);
}

// The folder of a path, with its final slash; empty for the current folder.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::size_t DescriptorSource::read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            throwErrno<ReadError>("read");
        }
    }
}

void DescriptorSink::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwErrno<WriteError>("write");
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
    // mkstemp opens with O_CREAT | O_EXCL and mode 0600 under a random name.
    std::string pattern = folderOf(target_) + "." + nameOf(target_) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) {
        throwErrno("mkstemp");
    }
    temporary_ = name.data();
}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!committed_) {
        ::unlink(temporary_.c_str());
    }
}

void ReplacingFile::commit() {
    mode_t mode = 0;
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) {
        throwErrno("fsync");
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        throwErrno("close");
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        throwErrno("rename");
    }
    committed_ = true;
}

}  // namespace tarifolux::batch
