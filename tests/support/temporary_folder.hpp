#pragma once

// A fresh folder of a test's own under the system's temporary folder,
// removed with everything in it at the end.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace tarifolux::testing {

class TemporaryFolder {
public:
    // A folder that cannot be made stops the test that asked for it, with
    // the reason, rather than leaving it to write somewhere else.
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarifolux-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(),
                                    "no temporary folder " + pattern);
        }
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace tarifolux::testing
