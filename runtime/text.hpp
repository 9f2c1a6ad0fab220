#pragma once

// Text operations the program shares beyond amounts: blanks, UTF-8 and the
// characters an entry of the window counts, and the Windows-1252 code page.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarifolux {

// The text without the given blanks at either end.
inline std::string_view trimmed(std::string_view text, std::string_view blanks = " ") {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// One character read from UTF-8: its code and how many bytes it took.
struct Utf8Character {
    char32_t code = 0;
    std::size_t length = 0;
};

// Reads the character at the start of `text`. Nothing when the bytes there
// are no valid UTF-8: a stray continuation byte, a sequence cut short, an
// overlong form, a code beyond U+10FFFF or, unless `surrogates` allows them,
// the code of a UTF-16 surrogate (U+D800 to U+DFFF).
std::optional<Utf8Character> firstUtf8Character(std::string_view text, bool surrogates = false);

// How many bytes a UTF-8 character takes that starts with this byte; 0 for a
// byte that starts none (a continuation byte, or one UTF-8 never uses).
std::size_t utf8Length(unsigned char lead);

// Whether the whole text is valid UTF-8.
bool isValidUtf8(std::string_view text);

// The text with each byte that is no valid UTF-8 replaced by U+FFFD.
std::string validUtf8(std::string_view text);

// How many characters an entry of the window counts in a UTF-8 text: UTF-16
// code units, so two for a character beyond the Basic Multilingual Plane.
// Nothing when the text is no valid UTF-8, as no entry can hold such a text.
std::optional<std::size_t> utf16Length(std::string_view text);

// Appends a code in UTF-8. A surrogate code is written in the same three-byte
// form as any other code of its plane, so that a lone surrogate read from
// UTF-16 can be written back as it was.
void appendUtf8(std::string& out, char32_t code);

// Windows-1252: every byte stands for one character. The five bytes the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control
// characters of the same number, as web browsers read them, so every byte
// reads and writes back as itself.
char32_t windows1252Character(unsigned char byte);

// The byte of a character in Windows-1252; nothing for a character the code
// page does not hold.
std::optional<unsigned char> windows1252Byte(char32_t code);

// Whether the text holds a control character other than tab, line feed and
// carriage return: the C0 controls (NUL among them), DEL, and the C1 controls
// U+0080 to U+009F. Bytes that are no valid UTF-8 are not looked at.
bool hasControlCharacter(std::string_view text);

}  // namespace tarifolux
