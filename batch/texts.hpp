#pragma once

// Every German text tarifolux-rechner says, in one place: its help, what it
// reports about a file, its listings and their fields, and its errors. The
// texts about a file are whole sentences without the file's name, which the
// caller puts in front.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarifolux::batch::texts {

inline constexpr std::string_view kProgram = "tarifolux-rechner";

// The text of --help.
extern const std::string_view kHelp;

// A text between German quotation marks: „text“.
std::string quoted(std::string_view text);

// A text made safe to show on a terminal: every control character and every
// byte that is no valid UTF-8 is shown as U+FFFD, so nothing a file holds is
// echoed raw.
std::string safeForTerminal(std::string_view text);

// --- The command line ---
inline constexpr std::string_view kMoreHelp = "Mehr dazu: tarifolux-rechner --help";
inline constexpr std::string_view kStandardInput = "Standardeingabe";
inline constexpr std::string_view kStandardOutput = "Standardausgabe";
inline constexpr std::string_view kListingAndFile =
    "Ein einzelnes Angebot oder eine Datei, nicht beides.";
inline constexpr std::string_view kInputIsATerminal =
    "Keine Datei angegeben, und die Standardeingabe ist ein Terminal.";
std::string missingOutputName(std::string_view option);
std::string oneFileOnly(std::string_view second);
std::string unknownOption(std::string_view option);
std::string takesNoValue(std::string_view option);
std::string missingText(std::string_view option);

// --- Files and the system ---
std::string cannotRead(int errnum);
std::string readFailed(int errnum);
std::string cannotWrite(int errnum);
std::string writeFailed(int errnum);
inline constexpr std::string_view kDanglingLink =
    "kann nicht geschrieben werden: Die symbolische Verknüpfung zeigt auf nichts.";
inline constexpr std::string_view kLeftUnchanged = "bleibt unverändert.";
inline constexpr std::string_view kOtherHardLinks =
    "Die Datei hatte weitere harte Verknüpfungen (Namen); sie zeigen weiter auf den alten "
    "Inhalt, nur dieser Name auf das Ergebnis.";
inline constexpr std::string_view kOutOfMemory = "Nicht genug Arbeitsspeicher.";
inline constexpr std::string_view kInternalError = "Interner Fehler; der Lauf wurde abgebrochen.";

// --- A file of listings ---
inline constexpr std::string_view kEmptyFile =
    "Die Datei ist leer: Es fehlt die Kopfzeile mit den Spaltennamen.";
inline constexpr std::string_view kHeaderQuoteUnclosed =
    "Ein Anführungszeichen der Kopfzeile wird nie geschlossen.";
inline constexpr std::string_view kNoText =
    "Die Datei ist keine Textdatei: Ihre Kopfzeile enthält Steuerzeichen (etwa Null-Bytes). "
    "Nichts wurde gerechnet.";
inline constexpr std::string_view kReadAsWindows1252 =
    "Die Datei ist kein gültiges UTF-8; sie wird als Windows-1252 (Westeuropa) gelesen, und "
    "das Ergebnis wird ebenso geschrieben.";
inline constexpr std::string_view kReadAsUtf16 =
    "Die Datei ist UTF-16 mit Byte-Order-Mark; sie wird so gelesen, und das Ergebnis wird "
    "ebenso geschrieben.";
std::string columnTwice(std::string_view column);
std::string columnsRead(const std::vector<std::string>& names);
std::string columnsPassed(const std::vector<std::string>& names);
std::string columnsMissing(const std::vector<std::string>& names);
inline constexpr std::string_view kQuoteUnclosed =
    "Ein Feld in Anführungszeichen wird bis zum Ende der Datei nicht geschlossen.";
std::string tooFewFields(std::size_t fields, std::size_t header);
std::string tooManyFields(std::size_t fields, std::size_t header);
// One line of standard error about a listing, by the line it starts on.
std::string atLine(long line, std::string_view message);

// --- Fields ---
std::string noValidUtf8(std::string_view column);
std::string neitherTickedNorClear(std::string_view column, std::string_view field);
std::string tooLong(std::string_view column, std::string_view field, std::size_t characters,
                    int limit);
std::string notAnAmount(std::string_view column, std::string_view field);
// --- The Mindestgebot ---
inline constexpr std::string_view kTargetWithHighestBid =
    "--ziel-erloes und --hoechstgebot schließen einander aus: --ziel-erloes sucht das "
    "Höchstgebot.";
std::string targetNotAnAmount(std::string_view field);
std::string targetOutOfReach(std::string_view target);
std::string targetBoxAtEveryBid(std::string_view target, std::string_view meldung);

// Adds a message to those of a listing (or of the command line), after a
// " / " where there are some already.
void appendMessage(std::string& messages, std::string_view message);

}  // namespace tarifolux::batch::texts
