#pragma once

// The system's error numbers in German words. The program says these itself
// rather than asking the system's message catalogues, which may answer in
// any language, or in none.

#include <string>

namespace tarifolux {

// A German text for an errno value: a few words without a final stop, such
// as "kein Platz mehr auf dem Datenträger". A number without a text of its
// own gives "Systemfehler Nummer" and the number.
std::string systemErrorText(int errnum);

// Windows error codes (GetLastError) travel as these numbers: an errno value
// where Windows means the same (a missing file, a full disk), so the same
// words are said on every system, else kWindowsErrors plus the code, which
// systemErrorText says in words of their own.
inline constexpr int kWindowsErrors = 0x40000000;
int fromWindowsError(unsigned long code);

}  // namespace tarifolux
