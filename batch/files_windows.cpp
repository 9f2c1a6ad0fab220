// Files for listing runs on Windows: the same promises as the POSIX
// implementation in files.cpp, through the wide-character API. Names are
// UTF-8 inside the program and UTF-16 towards Windows; descriptors are the C
// runtime's, each standing for a HANDLE; errors are reported as
// fromWindowsError gives them.

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <random>
#include <string_view>
#include <system_error>

#include "batch/files.hpp"
#include "batch/platform.hpp"
#include "runtime/system_errors.hpp"

namespace tarifolux::batch {

namespace {

int lastError() {
    return fromWindowsError(::GetLastError());
}

template <class Error = std::system_error>
[[noreturn]] void throwLastError(const char* what) {
    throw Error(lastError(), std::generic_category(), what);
}

std::wstring wide(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf16.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

// The whole path of a name, as ReplaceFileW under Wine needs it (it takes a
// relative name, or one beginning with '/', for a folder missing).
std::wstring fullPath(const std::string& name) {
    const std::wstring relative = wide(name);
    const DWORD size = ::GetFullPathNameW(relative.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return relative;
    }
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(relative.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) {
        return relative;
    }
    full.resize(length);
    return full;
}

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// A descriptor that owns the handle; the handle is closed when none is left.
int descriptorOf(HANDLE handle) {
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        throw std::system_error(EMFILE, std::generic_category(), "_open_osfhandle");
    }
    return fd;
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

bool isFolder(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(handle, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The folder of a path, with its final separator; empty for the current folder.
std::string folderOf(const std::string& path) {
    const auto end = path.find_last_of("/\\:");
    return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

std::string nameOf(const std::string& path) {
    const auto end = path.find_last_of("/\\:");
    return end == std::string::npos ? path : path.substr(end + 1);
}

// The replacing file to remove when Ctrl-C, Ctrl-Break, closing the console
// window, logging off or shutting down ends the process. The handler runs on
// a thread of its own: the guard keeps it from meeting a commit half done.
std::mutex gGuard;
HANDLE gTemporary = INVALID_HANDLE_VALUE;

BOOL WINAPI removeTemporaryAndStop(DWORD event) {
    gGuard.lock();  // held until the process ends
    if (gTemporary == INVALID_HANDLE_VALUE) {
        gGuard.unlock();
        return FALSE;  // the next handler, in the end Windows' own, ends the process
    }
    // Removed when its last handle closes, which ending the process does.
    FILE_DISPOSITION_INFO remove{};
    remove.DeleteFile = TRUE;
    ::SetFileInformationByHandle(gTemporary, FileDispositionInfo, &remove, sizeof remove);
    ::CloseHandle(gTemporary);
    ::TerminateProcess(::GetCurrentProcess(), event == CTRL_C_EVENT ? STATUS_CONTROL_C_EXIT : 1);
    return TRUE;
}

void removeOnControlEvents(HANDLE file) {
    // A second handle of its own, which the handler may close.
    HANDLE own = INVALID_HANDLE_VALUE;
    if (!::DuplicateHandle(::GetCurrentProcess(), file, ::GetCurrentProcess(), &own, 0, FALSE,
                           DUPLICATE_SAME_ACCESS)) {
        own = INVALID_HANDLE_VALUE;
    }
    const std::lock_guard lock(gGuard);
    gTemporary = own;
    static const bool installed = ::SetConsoleCtrlHandler(removeTemporaryAndStop, TRUE) != 0;
    (void)installed;
}

// Called with the guard held.
void keepOnControlEvents() {
    if (gTemporary != INVALID_HANDLE_VALUE) {
        ::CloseHandle(gTemporary);
        gTemporary = INVALID_HANDLE_VALUE;
    }
}

}  // namespace

std::size_t DescriptorSource::read(char* buffer, std::size_t size) {
    const HANDLE handle = handleOf(fd_);
    DWORD got = 0;
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (::ReadFile(handle, buffer, asked, &got, nullptr)) {
        return got;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
        return 0;  // the writing end is closed: the end of the input
    }
    if (isFolder(handle)) {
        throw ReadError(EISDIR, std::generic_category(), "ReadFile");
    }
    throw ReadError(fromWindowsError(error), std::generic_category(), "ReadFile");
}

void DescriptorSink::write(std::string_view bytes) {
    const HANDLE handle = handleOf(fd_);
    if (isConsole(handle)) {
        // A console shows UTF-16 whatever its code page: umlauts stay umlauts.
        const std::wstring text = wide(bytes);
        std::wstring_view rest = text;
        while (!rest.empty()) {
            DWORD put = 0;
            if (!::WriteConsoleW(handle, rest.data(), static_cast<DWORD>(rest.size()), &put,
                                 nullptr)) {
                throwLastError<WriteError>("WriteConsoleW");
            }
            rest.remove_prefix(put);
        }
        return;
    }
    while (!bytes.empty()) {
        DWORD put = 0;
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!::WriteFile(handle, bytes.data(), size, &put, nullptr)) {
            throwLastError<WriteError>("WriteFile");
        }
        bytes.remove_prefix(put);
    }
}

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
    // Created only where no file is (CREATE_NEW), under a name no one can
    // guess, opened by this process alone.
    std::random_device random;
    const std::string stem = folderOf(target_) + "." + nameOf(target_) + ".";
    constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        std::string name = stem;
        for (int i = 0; i < 8; ++i) {
            name += digits[random() % digits.size()];
        }
        handle = ::CreateFileW(wide(name).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0,
                               nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            temporary_ = name;
        } else if (::GetLastError() != ERROR_FILE_EXISTS) {
            throwLastError("CreateFileW");
        }
    }
    if (handle == INVALID_HANDLE_VALUE) {
        throwLastError("CreateFileW");
    }
    removeOnControlEvents(handle);
    fd_ = descriptorOf(handle);
}

ReplacingFile::~ReplacingFile() {
    const std::lock_guard lock(gGuard);
    if (!committed_) {
        keepOnControlEvents();
    }
    if (fd_ >= 0) {
        ::_close(fd_);
    }
    if (!committed_) {
        ::DeleteFileW(wide(temporary_).c_str());
    }
}

void ReplacingFile::commit() {
    const std::lock_guard lock(gGuard);
    if (!::FlushFileBuffers(handleOf(fd_))) {
        throwLastError("FlushFileBuffers");
    }
    keepOnControlEvents();
    const int fd = fd_;
    fd_ = -1;
    if (::_close(fd) != 0) {
        throw std::system_error(errno, std::generic_category(), "close");
    }
    const std::wstring target = fullPath(target_);
    const std::wstring temporary = fullPath(temporary_);
    if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
        // The target keeps its attributes, its access rights and its
        // creation time; the new content takes its place in one step.
        if (!::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
            throwLastError("ReplaceFileW");
        }
    } else if (!::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        throwLastError("MoveFileExW");
    }
    committed_ = true;
}

OutputFile::OutputFile(const std::string& target) {
    const std::wstring name = wide(target);
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // What the name is: a folder, a file on a disk, or a device (NUL, CON)
    // or pipe, which is written into and never replaced.
    HANDLE probe = ::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            replacing_ = std::make_unique<ReplacingFile>(target);  // a new file
            return;
        }
        // Some devices open for writing only.
        HANDLE device = ::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
        if (device != INVALID_HANDLE_VALUE && ::GetFileType(device) != FILE_TYPE_DISK) {
            fd_ = descriptorOf(device);
            return;
        }
        if (device != INVALID_HANDLE_VALUE) {
            ::CloseHandle(device);
        }
        throw std::system_error(fromWindowsError(error), std::generic_category(), "CreateFileW");
    }
    const DWORD type = ::GetFileType(probe);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = type == FILE_TYPE_DISK && ::GetFileInformationByHandle(probe, &info);
    ::CloseHandle(probe);
    if (known && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw std::system_error(EISDIR, std::generic_category(), "open");
    }
    if (type == FILE_TYPE_DISK) {
        existed_ = true;
        otherNames_ = known && info.nNumberOfLinks > 1;
        replacing_ = std::make_unique<ReplacingFile>(target);
        return;
    }
    HANDLE device = ::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE) {
        throwLastError("CreateFileW");
    }
    fd_ = descriptorOf(device);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        ::_close(fd_);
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
    if (::_close(fd) != 0) {
        throw std::system_error(errno, std::generic_category(), "close");
    }
}

int openForReading(const std::string& path) {
    HANDLE handle = ::CreateFileW(wide(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = lastError();
        return -1;
    }
    try {
        return descriptorOf(handle);
    } catch (const std::system_error& error) {
        errno = error.code().value();
        return -1;
    }
}

void closeDescriptor(int fd) {
    ::_close(fd);
}

bool isTerminal(int fd) {
    return isConsole(handleOf(fd));
}

bool mayWrite(const std::string& path) {
    constexpr int kWriteAccess = 2;
    return ::_waccess(wide(path).c_str(), kWriteAccess) == 0;
}

std::vector<std::string> argumentsOf(int argc, char* argv[]) {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> utf8;
    for (int i = 0; i < count; ++i) {
        utf8.push_back(narrow(arguments[i]));
    }
    ::LocalFree(arguments);
    return utf8;
}

}  // namespace tarifolux::batch
