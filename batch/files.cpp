#include "batch/files.hpp"

#include "batch/process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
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

// The replacing file to remove when a signal ends the process. A name too
// long to keep whole is not kept at all: the handler must never remove
// another file.
char gTemporaryName[4096];

extern "C" void removeTemporaryAndStop(int signal) {
    if (gTemporaryName[0] != '\0') {
        ::unlink(gTemporaryName);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Every signal whose default action ends the process, but SIGKILL and SIGSTOP,
// which cannot be caught, and SIGXFSZ, which the program ignores so that a
// write beyond the size limit fails with EFBIG.
std::vector<int> endingSignals() {
    std::vector<int> signals{SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                             SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                             SIGALRM, SIGTERM, SIGXCPU,   SIGVTALRM, SIGPROF, SIGSYS};
#ifdef SIGSTKFLT
    signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGPOLL
    signals.push_back(SIGPOLL);
#endif
#ifdef SIGPWR
    signals.push_back(SIGPWR);
#endif
#ifdef SIGRTMIN
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        signals.push_back(signal);
    }
#endif
    return signals;
}

void keepName(const std::string& name) {
    if (name.size() >= sizeof gTemporaryName) {
        gTemporaryName[0] = '\0';
        return;
    }
    std::memcpy(gTemporaryName, name.c_str(), name.size() + 1);
}

void removeOnSignals() {
    struct sigaction action {};
    action.sa_handler = removeTemporaryAndStop;
    sigemptyset(&action.sa_mask);
    for (int signal : endingSignals()) {
        // A signal ignored from the start (nohup, a shell's background job)
        // stays ignored: it does not end the run.
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(signal, &action, nullptr);
    }
    failWritesBeyondTheSizeLimit();
}

void keepOnSignals() {
    gTemporaryName[0] = '\0';
}

// The longest name a folder entry may have.
constexpr std::size_t kNameMax = 255;

// A name for the replacing file beside the target, hidden and with six
// characters of its own: "." + name + "." + XXXXXX, the target's name
// shortened as far as the whole must fit.
std::string temporaryPattern(const std::string& target) {
    constexpr std::size_t kAdded = 8;  // the leading dot, the dot and six characters
    std::string name = nameOf(target);
    if (name.size() + kAdded > kNameMax) {
        name.resize(kNameMax - kAdded);
    }
    return folderOf(target) + "." + name + ".XXXXXX";
}

// Six characters that make a name no one can guess.
std::string randomSuffix() {
    static constexpr std::string_view kCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6] = {};
    if (::getentropy(bytes, sizeof bytes) != 0) {
        throwErrno("getentropy");
    }
    std::string suffix;
    for (unsigned char b : bytes) {
        suffix += kCharacters[b % kCharacters.size()];
    }
    return suffix;
}

// Creating a file fails for want of the right to write into its folder.
bool folderRefuses(int error) {
    return error == EACCES || error == EPERM;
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
    removeOnSignals();
#ifdef O_TMPFILE
    // A file without a name, which gets one only when it is complete: no
    // signal, not even SIGKILL, can leave it behind.
    const std::string folder = folderOf(target_);
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
        return;
    }
    if (folderRefuses(errno)) {
        throwErrno<FolderNotWritableError>("open");
    }
    // A file system without such files (EOPNOTSUPP, EISDIR, EINVAL): a named one.
#endif
    // mkstemp opens with O_CREAT | O_EXCL and mode 0600 under a random name.
    const std::string pattern = temporaryPattern(target_);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) {
        if (folderRefuses(errno)) {
            throwErrno<FolderNotWritableError>("mkstemp");
        }
        throwErrno("mkstemp");
    }
    temporary_ = name.data();
    keepName(temporary_);
}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!committed_ && !temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
    if (!committed_) {
        keepOnSignals();
    }
}

void ReplacingFile::giveName() {
    // The file is linked in under a random name beside the target, then
    // renamed over it as a named file is: a link cannot replace a file.
    const std::string fdName = "/proc/self/fd/" + std::to_string(fd_);
    const std::string pattern = temporaryPattern(target_);
    for (int attempt = 0;; ++attempt) {
        std::string name = pattern.substr(0, pattern.size() - 6) + randomSuffix();
        keepName(name);
        if (::linkat(AT_FDCWD, fdName.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = std::move(name);
            return;
        }
        keepOnSignals();
        if (errno != EEXIST || attempt == 100) {
            throwErrno("linkat");
        }
    }
}

void ReplacingFile::commit() {
    struct stat existing {};
    mode_t mode = 0;
    if (::stat(target_.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
        // The owner where the process may set it (as root), else at least the
        // group where it may (one of its own). Before the mode: a change of
        // owner clears the set-user-ID bit.
        if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
            [[maybe_unused]] const int ignored =
                ::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid);
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd_, mode) != 0) {
        throwErrno<PermissionsError>("fchmod");
    }
    if (::fsync(fd_) != 0) {
        throwErrno("fsync");
    }
    if (temporary_.empty()) {
        giveName();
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
    keepOnSignals();  // it is the result now
    // The folder on disk too, so that a crash cannot bring the old file back.
    const std::string folder = folderOf(target_);
    const int folderFd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        throwErrno("open");
    }
    const bool synced = ::fsync(folderFd) == 0 || errno == EINVAL;  // EINVAL: nothing to sync
    const int syncError = errno;
    ::close(folderFd);
    if (!synced) {
        throw std::system_error(syncError, std::generic_category(), "fsync");
    }
}

// The descriptor a name of standard output or another open descriptor
// stands for: /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N.
std::optional<int> openDescriptorNamed(std::string_view path) {
    if (path == "/dev/stdout") {
        return STDOUT_FILENO;
    }
    if (path == "/dev/stderr") {
        return STDERR_FILENO;
    }
    for (std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (path.starts_with(folder)) {
            const std::string_view digits = path.substr(folder.size());
            int fd = -1;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), fd);
            if (error == std::errc{} && end == digits.data() + digits.size() && !digits.empty()) {
                return fd;
            }
        }
    }
    return std::nullopt;
}

OutputFile::OutputFile(const std::string& target) {
    // Standard output by name is written as standard output is, where it
    // stands (a file opened for appending keeps what it held), never
    // replaced. Also through a link to such a name.
    std::optional<int> named = openDescriptorNamed(target);
    if (!named) {
        // A result that fills the buffer may be cut off: again with more room.
        std::vector<char> link(256);
        ssize_t length = 0;
        while ((length = ::readlink(target.c_str(), link.data(), link.size())) >= 0 &&
               static_cast<std::size_t>(length) == link.size()) {
            link.resize(link.size() * 2);
        }
        if (length > 0) {
            named = openDescriptorNamed(
                std::string_view(link.data(), static_cast<std::size_t>(length)));
        }
    }
    if (named) {
        fd_ = ::fcntl(*named, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0) {
            throwErrno("fcntl");
        }
        return;
    }
    std::string path = target;
    struct stat link {};
    if (::lstat(target.c_str(), &link) != 0) {
        if (errno != ENOENT) {
            throwErrno("lstat");
        }
        replacing_ = std::make_unique<ReplacingFile>(path);  // a new file
        return;
    }
    struct stat file = link;
    if (S_ISLNK(link.st_mode)) {
        if (::stat(target.c_str(), &file) != 0) {
            if (errno == ENOENT) {
                throw DanglingLinkError(errno, std::generic_category(), "stat");
            }
            throwErrno("stat");
        }
        if (S_ISREG(file.st_mode)) {
            // The file the link points to is replaced, in its own folder.
            char* resolved = ::realpath(target.c_str(), nullptr);
            if (!resolved) {
                throwErrno("realpath");
            }
            path = resolved;
            std::free(resolved);
        }
    }
    if (S_ISDIR(file.st_mode)) {
        throw std::system_error(EISDIR, std::generic_category(), "open");
    }
    if (S_ISREG(file.st_mode)) {
        existed_ = true;
        otherNames_ = file.st_nlink > 1;
        replacing_ = std::make_unique<ReplacingFile>(path);
        return;
    }
    // A device, a FIFO (which waits here for its reader) or a socket (which
    // open refuses with ENXIO).
    fd_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        throwErrno("open");
    }
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int OutputFile::descriptor() const {
    return replacing_ ? replacing_->descriptor() : fd_;
}

void OutputFile::commit() {
    if (replacing_) {
        replacing_->commit();
        return;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        throwErrno("close");
    }
}

}  // namespace tarifolux::batch
