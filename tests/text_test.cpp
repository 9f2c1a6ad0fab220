// The text operations of the runtime: UTF-8 read character by character,
// lengths as the window's entries count them, Windows-1252 both ways, control
// characters, and the system's errors in German.

#include "runtime/text.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/system_errors.hpp"

namespace tarifolux {
namespace {

struct LengthCase {
    const char* name;
    std::string text;
    std::optional<std::size_t> units;
};

TEST(Utf8, CountsAsTheEntriesCountAndRefusesWhatIsNoUtf8) {
    const std::vector<LengthCase> cases{
        {"empty", "", 0},
        {"ASCII", "12,50", 5},
        {"umlauts take one unit each", "Höchstgebot", 11},
        {"the euro sign", "5 €", 3},
        {"beyond the Basic Multilingual Plane: two units", "🕰1", 3},
        {"a stray continuation byte", "a\x80", std::nullopt},
        {"a lead byte without its continuation", "\xC3", std::nullopt},
        {"cut short at the end", "\xE2\x82", std::nullopt},
        {"an overlong slash", "\xC0\xAF", std::nullopt},
        {"an overlong three-byte form", "\xE0\x80\xAF", std::nullopt},
        {"a surrogate", "\xED\xA0\x80", std::nullopt},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
        {"a Windows-1252 umlaut", "H\xF6he", std::nullopt},
        {"0xFF", "\xFF", std::nullopt},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf16Length(c.text), c.units);
        EXPECT_EQ(isValidUtf8(c.text), c.units.has_value());
    }
}

TEST(Utf8, EveryCodeWrittenReadsBack) {
    for (char32_t code = 0; code <= 0x10FFFF; code += (code < 0x3000 ? 1 : 97)) {
        std::string text;
        appendUtf8(text, code);
        const auto read = firstUtf8Character(text, true);
        ASSERT_TRUE(read) << static_cast<unsigned>(code);
        EXPECT_EQ(read->code, code);
        EXPECT_EQ(read->length, text.size());
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        EXPECT_EQ(firstUtf8Character(text).has_value(), !surrogate) << static_cast<unsigned>(code);
    }
}

TEST(Windows1252, EveryByteReadsAndWritesBackAsItself) {
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t code = windows1252Character(static_cast<unsigned char>(byte));
        EXPECT_EQ(windows1252Byte(code), static_cast<unsigned char>(byte)) << byte;
    }
    EXPECT_EQ(windows1252Character(0xF6), U'ö');
    EXPECT_EQ(windows1252Character(0x80), U'€');
    EXPECT_EQ(windows1252Character(0x84), U'„');
    EXPECT_EQ(windows1252Character(0x93), U'“');
    EXPECT_EQ(windows1252Character(0x81), char32_t{0x81});
    EXPECT_EQ(windows1252Byte(U'🕰'), std::nullopt);
    EXPECT_EQ(windows1252Byte(0x20AD), std::nullopt);
    EXPECT_EQ(windows1252Byte(0x100), std::nullopt);
}

TEST(ControlCharacters, TabAndLineEndsAreTextTheRestIsNot) {
    EXPECT_FALSE(hasControlCharacter("Titel\tStartpreis\r\n„Höchstgebot“ €"));
    for (const std::string& text : {std::string("a\0b", 3), std::string("\x01"), std::string("\x1B[31m"),
                                   std::string("\x7F"), std::string("\xC2\x80"),
                                   std::string("\xC2\x9F")}) {
        EXPECT_TRUE(hasControlCharacter(text)) << text.size();
    }
    EXPECT_FALSE(hasControlCharacter("\xC2\xA0"));  // a no-break space is text
}

TEST(SystemErrors, SaysEveryErrorInGermanWhateverTheCataloguesSay) {
    const std::vector<std::pair<int, std::string>> cases{
        {ENOENT, "Datei oder Ordner nicht gefunden"},
        {ENOTDIR, "ein Teil des Pfads ist kein Ordner"},
        {ENAMETOOLONG, "Dateiname zu lang"},
        {ELOOP, "zu viele symbolische Verknüpfungen hintereinander"},
        {EPIPE, "das lesende Programm hat die Verbindung geschlossen"},
        {EBADF, "kein offener Dateideskriptor (geschlossen?)"},
        {ENOSPC, "kein Platz mehr auf dem Datenträger"},
        {EACCES, "keine Berechtigung"},
        {EISDIR, "ist ein Ordner"},
        {EROFS, "Dateisystem nur lesbar"},
    };
    for (const auto& [errnum, text] : cases) {
        EXPECT_EQ(systemErrorText(errnum), text);
    }
    EXPECT_EQ(systemErrorText(99999), "Systemfehler Nummer 99999");
    // None is the system's own text.
    for (int errnum = 1; errnum < 134; ++errnum) {
        EXPECT_NE(systemErrorText(errnum), std::strerror(errnum)) << errnum;
    }
}

// Windows' codes as the program says them: the errno words where the meaning
// is the same, so a message reads alike on every system, and words of their
// own for the rest.
TEST(SystemErrors, SaysWindowsErrorsInGerman) {
    const std::vector<std::pair<unsigned long, std::string>> cases{
        {2, "Datei oder Ordner nicht gefunden"},      // ERROR_FILE_NOT_FOUND
        {3, "Datei oder Ordner nicht gefunden"},      // ERROR_PATH_NOT_FOUND
        {5, "keine Berechtigung"},                    // ERROR_ACCESS_DENIED
        {112, "kein Platz mehr auf dem Datenträger"},  // ERROR_DISK_FULL
        {109, "das lesende Programm hat die Verbindung geschlossen"},  // ERROR_BROKEN_PIPE
        {206, "Dateiname zu lang"},                   // ERROR_FILENAME_EXCED_RANGE
        {19, "Dateisystem nur lesbar"},               // ERROR_WRITE_PROTECT
        {32, "Datei wird von einem anderen Programm benutzt"},  // ERROR_SHARING_VIOLATION
        {123, "Dateiname, Ordnername oder Laufwerksbezeichnung ungültig"},  // ERROR_INVALID_NAME
        {1175, "die alte Datei lässt sich nicht ersetzen"},  // ERROR_UNABLE_TO_REMOVE_REPLACED
        {1295, "Speicherkontingent erschöpft"},          // ERROR_DISK_QUOTA_EXCEEDED
        {21, "Laufwerk nicht bereit"},                   // ERROR_NOT_READY
        {1921, "zu viele symbolische Verknüpfungen hintereinander"},  // ERROR_CANT_RESOLVE_FILENAME
        {4242, "Windows-Fehler Nummer 4242"},
    };
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(systemErrorText(fromWindowsError(code)), text) << code;
    }
    // A code of the same meaning gives the errno value itself.
    EXPECT_EQ(fromWindowsError(2), ENOENT);
    EXPECT_EQ(fromWindowsError(5), EACCES);
    EXPECT_EQ(fromWindowsError(112), ENOSPC);
}

}  // namespace
}  // namespace tarifolux
