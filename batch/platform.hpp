#pragma once

// What tarifolux-rechner needs of the system besides its files: the standard
// descriptors, opening a file to read, whether a descriptor is a terminal,
// and the command line in UTF-8. POSIX in platform_posix.cpp, Windows in
// files_windows.cpp.

#include <string>
#include <vector>

namespace tarifolux::batch {

inline constexpr int kStdin = 0;
inline constexpr int kStdout = 1;
inline constexpr int kStderr = 2;

// Opens a file for reading, its name in UTF-8; -1 with errno set (an errno
// value, or a Windows code as fromWindowsError gives it) when it cannot.
int openForReading(const std::string& path);
void closeDescriptor(int fd);
// Whether the descriptor is a terminal (on Windows: a console).
bool isTerminal(int fd);
// Whether the process may write into the file of that name, as it stands.
bool mayWrite(const std::string& path);

// The program's arguments in UTF-8, the program's name first. On Windows
// from the wide-character command line, so names with umlauts arrive
// whatever the code page.
std::vector<std::string> argumentsOf(int argc, char* argv[]);

}  // namespace tarifolux::batch
