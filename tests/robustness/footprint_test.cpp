// Nothing outside: the real program, run under strace on the offscreen
// platform until it is ended with SIGTERM, opens no file of its own, writes
// or creates nothing outside /dev and /proc (what Qt and fontconfig do by
// themselves aside), starts no other program, and uses no socket but local
// ones.

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/temporary_folder.hpp"

namespace fs = std::filesystem;

namespace {

// One system call of the trace: "name(arguments) = result".
struct Call {
    std::string name;
    std::string arguments;
    std::string result;
    bool failed() const { return result.rfind("-1", 0) == 0; }
};

// The first quoted string of the arguments, with strace's escapes undone.
std::string firstPath(const std::string& arguments) {
    const auto open = arguments.find('"');
    if (open == std::string::npos) {
        return {};
    }
    std::string path;
    for (std::size_t i = open + 1; i < arguments.size() && arguments[i] != '"'; ++i) {
        if (arguments[i] == '\\' && i + 1 < arguments.size()) {
            ++i;
        }
        path += arguments[i];
    }
    return path;
}

// Every call of every process and thread, from strace's -ff files, which hold
// one process each and so never split a call over two lines. Signals and exits
// ("--- SIGTERM ...", "+++ killed ...") are no calls and are left out.
std::vector<Call> readTrace(const fs::path& folder) {
    std::vector<Call> calls;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            const auto open = line.find('(');
            const auto close = line.rfind(") = ");
            if (open == std::string::npos || close == std::string::npos || close < open ||
                !std::all_of(
                    line.begin(), line.begin() + static_cast<std::ptrdiff_t>(open),
                    [](char c) { return std::islower(c) || std::isdigit(c) || c == '_'; })) {
                continue;
            }
            calls.push_back({line.substr(0, open), line.substr(open + 1, close - open - 1),
                             line.substr(close + 4)});
        }
    }
    return calls;
}

bool under(const std::string& path, const std::string& folder) {
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

constexpr const char* kWritingFlags[] = {"O_WRONLY", "O_RDWR",   "O_CREAT",
                                         "O_TRUNC",  "O_APPEND", "O_TMPFILE"};

bool isOpen(const Call& c) {
    return c.name == "open" || c.name == "openat" || c.name == "openat2" || c.name == "creat";
}

bool opensForWriting(const Call& c) {
    // The flags follow the path; a path may hold any text.
    const auto path = c.arguments.find('"');
    const auto afterPath = path == std::string::npos ? 0 : c.arguments.find('"', path + 1);
    const std::string flags =
        afterPath == std::string::npos ? c.arguments : c.arguments.substr(afterPath);
    return c.name == "creat" ||
           std::any_of(std::begin(kWritingFlags), std::end(kWritingFlags),
                       [&](const char* flag) { return flags.find(flag) != std::string::npos; });
}

// Calls that change the file system by their nature.
bool changesFiles(const Call& c) {
    static const std::set<std::string> names{
        "mkdir",     "mkdirat", "rmdir",   "unlink",   "unlinkat",  "rename",      "renameat",
        "renameat2", "link",    "linkat",  "symlink",  "symlinkat", "truncate",    "chmod",
        "fchmodat",  "chown",   "lchown",  "fchownat", "utime",     "utimes",      "utimensat",
        "futimesat", "mknod",   "mknodat", "setxattr", "lsetxattr", "removexattr", "lremovexattr"};
    return names.count(c.name) > 0;
}

std::string quoted(const fs::path& path) {
    std::string text = "'";
    for (char c : path.string()) {
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}

TEST(Footprint, ProgramOpensWritesAndConnectsNothingOfItsOwn) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "strace is not installed";
    }
    const fs::path program = TARIFOLUX_PROGRAM;
    ASSERT_TRUE(fs::exists(program)) << program;

    // A fresh home and working folder: whatever the program left there would show.
    const tarifolux::testing::TemporaryFolder scratch;
    const fs::path home = scratch.path() / "home";
    const fs::path work = scratch.path() / "work";
    const fs::path trace = scratch.path() / "trace";
    fs::create_directories(home);
    fs::create_directories(work);
    fs::create_directories(trace);

    // No XDG_RUNTIME_DIR, as on a machine without a login session: Qt then
    // makes its own runtime folder, /tmp/runtime-<user>, and the test allows that.
    const std::string command =
        "cd " + quoted(work) + " && env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME -u XDG_CONFIG_HOME " +
        "HOME=" + quoted(home) + " QT_QPA_PLATFORM=offscreen " +
        "strace -f -ff -qq -e trace=%file,%network -o " + quoted(trace / "call") +
        " timeout -s TERM 3 " + quoted(program) + " >" + quoted(scratch.path() / "output") + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // timeout's own code for a program it had to end: still running after 3 s.
    ASSERT_EQ(WEXITSTATUS(status), 124) << "the program ended by itself or failed to start";

    const std::vector<Call> calls = readTrace(trace);
    const std::string user = getpwuid(geteuid()) ? getpwuid(geteuid())->pw_name : "";
    const std::string runtimeFolder = "/tmp/runtime-" + user;
    const std::string programFolder = program.parent_path().string();
    const std::vector<std::string> fontconfigCaches{(home / ".cache" / "fontconfig").string(),
                                                    (home / ".fontconfig").string(),
                                                    "/var/cache/fontconfig"};
    const auto inFontconfigCache = [&](const std::string& path) {
        return std::any_of(fontconfigCaches.begin(), fontconfigCaches.end(),
                           [&](const std::string& folder) { return under(path, folder); });
    };

    int fontsRead = 0;
    int programsStarted = 0;
    for (const Call& c : calls) {
        const std::string path = firstPath(c.arguments);
        if (isOpen(c) && !c.failed() &&
            (path.ends_with(".ttf") || path.ends_with(".otf") || path.ends_with(".pfb"))) {
            ++fontsRead;
        }
        if (c.name == "execve" || c.name == "execveat") {
            EXPECT_TRUE(path == program.string() || path.ends_with("/timeout"))
                << "starts another program: " << c.name << '(' << c.arguments << ')';
            programsStarted += c.failed() ? 0 : 1;
            continue;
        }
        // No file of its own: nothing in its folder nor named after it is opened.
        if (isOpen(c) && !c.failed()) {
            EXPECT_FALSE(under(path, programFolder) || path.find("tarifolux") != std::string::npos)
                << "opens a file of its own: " << c.name << '(' << c.arguments << ')';
        }
        if ((isOpen(c) && opensForWriting(c)) || changesFiles(c)) {
            const bool allowed =
                under(path, "/dev") || under(path, "/proc") || inFontconfigCache(path) ||
                ((c.name == "mkdir" || c.name == "mkdirat") && path == runtimeFolder);
            EXPECT_TRUE(allowed) << "writes: " << c.name << '(' << c.arguments
                                 << ") = " << c.result;
        }
        if (c.name == "socket" || c.name == "socketpair") {
            EXPECT_TRUE(c.arguments.rfind("AF_UNIX", 0) == 0 ||
                        c.arguments.rfind("AF_LOCAL", 0) == 0)
                << "socket: " << c.name << '(' << c.arguments << ')';
        }
        if (c.name == "connect" || c.name == "sendto" || c.name == "sendmsg") {
            EXPECT_EQ(c.arguments.find("sa_family=AF_INET"), std::string::npos)
                << c.name << '(' << c.arguments << ')';
        }
        EXPECT_TRUE(c.name != "bind" && c.name != "listen" && c.name != "accept" &&
                    c.name != "accept4")
            << "serves: " << c.name << '(' << c.arguments << ')';
    }

    // The trace saw the program start and build its window: it read its fonts.
    EXPECT_EQ(programsStarted, 2);  // timeout, then the program
    EXPECT_GT(fontsRead, 0);
    EXPECT_TRUE(fs::is_empty(home)) << "left something in its home folder";
    EXPECT_TRUE(fs::is_empty(work)) << "left something in its working folder";
}

}  // namespace
