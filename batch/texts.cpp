/*
 * Builds the German texts tarifolux-rechner shows: the help, and messages about the command line,
 * reading and writing, the header's columns, a row's fields and the target Erlös. Most are one
 * expression joining fixed words with the values given; quoted wraps a name or field in German
 * quotation marks, excerpt cuts a long field where a character starts, and appendMessage joins
 * messages with " / " into one Meldung. safeForTerminal replaces what is not valid UTF-8 or is a
 * control character.
 */
#include "batch/texts.hpp"

#include "runtime/system_errors.hpp"
#include "runtime/text.hpp"

namespace tarifolux::batch::texts {

// A raw string literal, so quotation marks, backslashes and line breaks stand exactly as written;
// the text starts right after the opening delimiter and ends with a line break before the closing
// one.
const std::string_view kHelp =
    R"(Aufruf: tarifolux-rechner [DATEI | -] [-o AUSGABE]
        tarifolux-rechner --startpreis BETRAG [weitere Angaben eines Angebots]
        tarifolux-rechner --help | --version

Rechnet Angebote genau so, wie es das Hauptfenster von tarifolux tut: jedes
Angebot, als wäre das Fenster eben geöffnet, die Angaben eingetippt und
„klick, zum Berechnen!“ einmal gedrückt.

Eine Datei voller Angebote
  DATEI          CSV-Datei mit einer Kopfzeile und einem Angebot je Zeile;
                 „-“ oder keine Angabe liest die Standardeingabe (wenn sie
                 kein Terminal ist). Das Ergebnis geht auf die Standardausgabe.
  -o, --ausgabe AUSGABE
                 schreibt das Ergebnis nach AUSGABE. Eine gewöhnliche Datei
                 wird sicher ersetzt: Das Ergebnis entsteht in einer neuen
                 Datei mit zufälligem Namen im selben Ordner, die erst am Ende
                 an die Stelle von AUSGABE tritt, mit deren Zugriffsrechten
                 und, wo erlaubt, deren Besitzer und Gruppe. Scheitert der
                 Lauf, bleibt AUSGABE, wie sie war.
                 Eine symbolische Verknüpfung bleibt eine: Ersetzt wird die
                 Datei, auf die sie zeigt; zeigt sie auf nichts, ist das ein
                 Fehler. Ein Gerät oder eine benannte Pipe (FIFO) wird nie
                 ersetzt, sondern beschrieben wie die Standardausgabe; ein
                 Socket wird abgewiesen. -o /dev/stdout (oder /dev/fd/N)
                 ist die Standardausgabe selbst, auch wenn sie in eine Datei
                 geht. Hat AUSGABE weitere harte Verknüpfungen, behalten
                 diese den alten Inhalt; das wird gesagt.

  Trennzeichen „;“, „,“ oder Tabulator, aus der Kopfzeile erkannt; Felder
  dürfen in Anführungszeichen stehen ("" für ein Anführungszeichen, auch
  Zeilenumbrüche darin); Zeilenende LF oder CR LF. Die Ausgabe behält
  Trennzeichen, Zeilenende, Zeichensatz und Byte-Order-Mark der Eingabe;
  durchgereichte Felder behalten ihre Bytes.

  Zeichensatz: UTF-8, mit oder ohne Byte-Order-Mark. Eine Datei ohne dieses
  Byte-Order-Mark, deren erste 64 KiB kein gültiges UTF-8 sind, wird als
  Windows-1252 (Westeuropa, wie Excel und LibreOffice es schreiben) gelesen
  und das Ergebnis ebenso geschrieben; das steht einmal auf der
  Standardfehlerausgabe. Eine Datei, die mit dem Byte-Order-Mark von UTF-16
  beginnt (Excel: „Unicode-Text“), wird als UTF-16 gelesen und das Ergebnis
  als UTF-16 mit demselben Byte-Order-Mark geschrieben. Steht in der
  Kopfzeile ein Steuerzeichen (etwa ein Null-Byte), ist die Datei kein Text:
  Sie wird abgewiesen, ohne dass etwas aus ihr ausgegeben wird.

  Leere Zeilen vor der Kopfzeile werden übergangen, ebenso Zeilen aus nichts
  als Leerzeichen und Trennzeichen; eine Datei aus nichts als solchen Zeilen
  gilt als leer. Nach der Kopfzeile wird eine ganz leere Zeile übergangen,
  außer in einer Datei mit nur einer Spalte: Dort ist sie ein Angebot, dessen
  einziges Feld leer ist. Eine Zeile mit weniger oder mehr Feldern als die
  Kopfzeile wird nicht gerechnet; die angehängten Spalten stehen immer unter
  ihren Namen, überzählige Felder folgen hinter ihnen.

  Gelesene Spalten (Groß- und Kleinschreibung und Leerzeichen am Rand zählen
  nicht):
    Startpreis, Sofortkauf, Höchstgebot     Text der Betragsfelder, genau so
                                            (auch Leerzeichen), wie eingetippt
    Bilder, Versand                         Text der beiden Auswahlfelder, z. B.
                                            „ 5 Bilder“, „ Päckchen = 4,30“
    zwei Kategorien, Fettdruck, Kategorie-Top-Angebote, Highlight, Galerie,
    Top-Galerie, Top-Angebote, Startzeitplanung, plus Einstellgebühren,
    plus Provision                          Kästchen: angekreuzt bei 1, x, ja,
                                            wahr, true; leer bei 0, nein,
                                            falsch, false oder leerem Feld
    Ziel-Erlös                              was mindestens bleiben soll, z. B.
                                            50 oder 12,50 (siehe Mindestgebot)
  Eine fehlende Spalte hat den Anfangswert des Fensters. Jede andere Spalte
  (Titel, Artikelnummer ...) wird unverändert durchgereicht. Welche Spalten
  gelesen, durchgereicht und vermisst werden, steht einmal auf der
  Standardfehlerausgabe.

  Zu lange Felder: Das Fenster nimmt in Sofortkauf und Höchstgebot höchstens
  6 Zeichen an, im Startpreis höchstens 40000. Ein längeres Feld wird nicht
  gekürzt: Das Angebot bekommt keine Ergebnisse, seine Meldung nennt Spalte
  und Grenze, und der Rückgabewert ist 1.

  Texte, die kein Betrag sind: Ein Betrag ist ein Text aus Ziffern mit
  höchstens einem Komma (12,50 oder ,5 oder 12,), davor nach Belieben ein „-“,
  Leerzeichen am Rand erlaubt, beim Versand auch mit Exponent (1,5E+03). Das
  Fenster rechnet stillschweigend mit 0, wo ein Betragsfeld nur Ziffern und
  Kommas hält, aber kein Betrag ist (12,5,5 oder ein Komma allein), und wo
  der Versand nach seinem letzten „=“ (ohne „=“: im ganzen Text) keine Ziffer
  hat (Abholung). Dort bekommt die Meldung einen Hinweis wie
  „Höchstgebot „12,5,5“ ist kein Betrag, mit 0 gerechnet“; die Ergebnisse
  bleiben die des Fensters, der Rückgabewert 0. Keinen Hinweis bekommen ein
  leeres Feld, ein Eintrag der Versandliste und „ Versandkosten?“, und ein
  Feld, das das Fenster nicht mehr liest, weil es vorher abbrach. Andere
  Zeichen (Buchstaben, Leerzeichen, Tausenderpunkte wie in 1.500,00) weist
  schon das Fenster ab: „mindestens ein Zeichen ist falsch“.

  Angehängte Spalten:
    Einst.gebühren, Provision, Summe, Soll-Überweisung
                 die vier Ergebnisse, wie das Fenster sie zeigt
    Erlös        was dem Verkäufer bleibt: Soll-Überweisung weniger
                 Einstellgebühren, Provision und Versand, genau gerechnet
                 und auf ganze Cent gerundet (halbe Cent aufwärts); leer,
                 wenn das Fenster eine Meldung zeigte
    Meldung      die Meldungen des Fensters, dann die Hinweise, mit „ / “
                 verbunden; bei einer Zeile, die nicht gelesen werden kann,
                 was an ihr falsch ist
    Mindestgebot das kleinste Höchstgebot, bei dem das Angebot ohne Meldung
                 einen Erlös von mindestens Ziel-Erlös bringt (wie bei
                 --ziel-erloes); leer ohne Ziel-Erlös, und leer mit einem Wort
                 in Meldung, wenn kein Gebot genügt oder Ziel-Erlös kein
                 Betrag ist. Die übrigen Spalten gelten dem Höchstgebot der
                 Zeile.

Ein einzelnes Angebot
  --startpreis TEXT       Startpreis (sonst 1)
  --sofortkauf TEXT       Sofortkauf-Preis (sonst 0)
  --bilder TEXT           Bilder (sonst „Gratisbild“)
  --hoechstgebot TEXT     Höchstgebot (sonst 0)
  --versand TEXT          Versand (sonst „ Versandkosten?“)
  --zwei-kategorien  --fettdruck  --kategorie-top-angebote  --highlight
  --galerie  --top-galerie  --top-angebote  --startzeitplanung
  --plus-einstellgebuehren  --plus-provision
                          kreuzen das Kästchen an
  Ausgabe: je Zeile „Einst.gebühren=“, „ebay - Provision=“, „Summe=“,
  „Soll-Überweisung=“ und „Erlös=“ mit dem Ergebnis, dazu „Meldung=“, wenn
  das Fenster eine Meldung gezeigt hätte oder ein Hinweis kam. Beträge mit
  Komma: 12,50. Für zu lange Texte und Texte, die kein Betrag sind, gilt
  dasselbe wie in einer Datei.

  --ziel-erloes BETRAG    sucht das Mindestgebot: das kleinste Höchstgebot,
                          das sich ins Feld tippen lässt (höchstens 6 Zeichen:
                          bis 999,99 auf den Cent, bis 9999,9 auf zehn Cent,
                          dann ganze Euro bis 999999) und bei dem das Angebot
                          ohne Meldung einen Erlös von mindestens BETRAG
                          bringt; die Kästchen „plus ...“ zählen mit. Ausgabe:
                          „Mindestgebot=“ mit dem Gebot, dann die Ergebnisse
                          bei diesem Gebot; reicht kein Gebot, „Mindestgebot=“
                          leer und „Meldung=“. Nicht mit --hoechstgebot.
  Beispiel: Startpreis 12,50 mit Galerie, und 50 Euro sollen bleiben:
    tarifolux-rechner --startpreis 12,50 --galerie --ziel-erloes 50
  gibt „Mindestgebot=54,22“ und „Erlös=50“. Zum Nachrechnen: mit
  --hoechstgebot 54,22 ist die Provision 2,6688 und der Erlös 54,22 - 1,55 -
  2,6688 = 50,0012, gerundet 50; mit 54,21 ist er 54,21 - 1,55 - 2,6684 =
  49,9916, gerundet 49,99.

  -h, --help     zeigt diese Hilfe
  -v, --version  zeigt die Version

Rückgabewert: 0, wenn jedes Angebot gerechnet wurde (auch mit Meldung oder
Hinweis); 1, wenn ein Angebot nicht gelesen werden konnte; 2 bei falschem
Aufruf, bei einer Datei, die kein Text ist oder nicht gelesen werden kann,
und bei jedem Fehler beim Schreiben, auch auf die Standardausgabe.
)";

// Puts the text between the German opening and closing marks, bytes as given: quotation marks
// inside it are not escaped, and an empty text still gives both marks.
std::string quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// Copies the text one UTF-8 character at a time, putting U+FFFD in place of any byte that starts
// no valid character, any character hasControlCharacter flags, and tab, line feed and carriage
// return, so the result stays on one line; an invalid byte between a and b gives a, U+FFFD, b.
std::string safeForTerminal(std::string_view text) {
    std::string out;
    // Most text passes unchanged, so the input's size is the usual need; each replacement writes
    // three bytes.
    out.reserve(text.size());
    while (!text.empty()) {
        const auto character = firstUtf8Character(text);
        // Without a valid character exactly one byte is taken, so every pass shortens the text and
        // the loop ends, each bad byte getting its own replacement.
        const std::size_t length = character ? character->length : 1;
        const std::string_view bytes = text.substr(0, length);
        if (!character || hasControlCharacter(bytes) || bytes == "\t" || bytes == "\n" ||
            bytes == "\r") {
            out += "\xEF\xBF\xBD";  // U+FFFD
        } else {
            out += bytes;
        }
        text.remove_prefix(length);
    }
    return out;
}

// The command-line messages name the option or argument as typed, unquoted, inside a fixed German
// sentence.
std::string missingOutputName(std::string_view option) {
    return "Nach " + std::string(option) + " fehlt der Name der Ausgabedatei.";
}

std::string oneFileOnly(std::string_view second) {
    return "Nur eine Datei auf einmal: " + std::string(second);
}

std::string unknownOption(std::string_view option) {
    return "Unbekannte Option: " + std::string(option);
}

std::string takesNoValue(std::string_view option) {
    return "Die Option " + std::string(option) + " nimmt keinen Wert.";
}

std::string missingText(std::string_view option) {
    return "Nach " + std::string(option) + " fehlt der Text.";
}

// These four put systemErrorText's wording for errnum after a fixed start; cannotRead and
// cannotWrite begin in lower case with no subject, so they read on from whatever is put before
// them.
std::string cannotRead(int errnum) {
    return "kann nicht gelesen werden: " + systemErrorText(errnum);
}

std::string readFailed(int errnum) {
    return "Lesefehler: " + systemErrorText(errnum);
}

std::string cannotWrite(int errnum) {
    return "kann nicht geschrieben werden: " + systemErrorText(errnum);
}

std::string writeFailed(int errnum) {
    return "Schreibfehler: " + systemErrorText(errnum);
}

std::string columnTwice(std::string_view column) {
    return "Die Spalte " + quoted(column) + " steht zweimal in der Kopfzeile.";
}

namespace {
// An empty list gives "keine", so each columns message has something after its colon; otherwise
// the names are quoted and joined by ", ", so Titel and SKU give „Titel“, „SKU“.
std::string nameList(const std::vector<std::string>& names) {
    if (names.empty()) {
        return "keine";
    }
    std::string list;
    for (const auto& name : names) {
        // A quoted name is never empty, so the list is empty only before the first name, which
        // alone gets no separator.
        list += list.empty() ? "" : ", ";
        list += quoted(name);
    }
    return list;
}
}  // namespace

std::string columnsRead(const std::vector<std::string>& names) {
    return "gelesene Spalten: " + nameList(names);
}

std::string columnsPassed(const std::vector<std::string>& names) {
    return "durchgereichte Spalten: " + nameList(names);
}

std::string columnsMissing(const std::vector<std::string>& names) {
    return "fehlende Spalten, mit dem Anfangswert des Fensters: " + nameList(names);
}

namespace {
// Singular only for exactly one: 1 gives "1 Feld", while 0 and 3 give "0 Felder" and "3 Felder".
std::string fieldCount(std::size_t fields) {
    return std::to_string(fields) + (fields == 1 ? " Feld" : " Felder");
}
}  // namespace

// Only the row's count takes Feld or Felder; the header's stands bare after "statt", so 2 and 4
// give "Die Zeile hat 2 Felder statt 4.".
std::string tooFewFields(std::size_t fields, std::size_t header) {
    return "Die Zeile hat " + fieldCount(fields) + " statt " + std::to_string(header) + ".";
}

std::string tooManyFields(std::size_t fields, std::size_t header) {
    return "Die Zeile hat " + fieldCount(fields) + " statt " + std::to_string(header) +
           ", die überzähligen stehen hinter den angehängten Spalten.";
}

// Puts the line number in front of an unchanged message: 7 and "x" give "Zeile 7: x".
std::string atLine(long line, std::string_view message) {
    return "Zeile " + std::to_string(line) + ": " + std::string(message);
}

std::string noValidUtf8(std::string_view column) {
    return "Spalte " + quoted(column) + ": kein gültiger UTF-8-Text.";
}

// Lists the words taken as ticked and as clear, so the message itself tells what the column may
// hold.
std::string neitherTickedNorClear(std::string_view column, std::string_view field) {
    return "Spalte " + quoted(column) + ": " + quoted(field) +
           " ist weder angekreuzt (1, x, ja, wahr, true) noch leer (0, nein, falsch, false, "
           "leeres Feld).";
}

namespace {
// A field as a message names it: whole up to 30 bytes, else its start.
std::string excerpt(std::string_view field) {
    // The limit counts bytes, not characters: a field of 30 bytes or fewer is shown whole.
    constexpr std::size_t kShown = 30;
    if (field.size() <= kShown) {
        return quoted(field);
    }
    std::size_t end = kShown;
    // Bytes of the form 10xxxxxx continue a character, so stepping back over them makes the cut
    // fall where one starts; with a two-byte ä at bytes 29 and 30, end goes from 30 to 29.
    // field[30] exists because the field is longer than 30 bytes.
    while (end > 0 && (static_cast<unsigned char>(field[end]) & 0xC0) == 0x80) {
        --end;  // not inside a character
    }
    // The ellipsis sits inside the closing mark, so a shortened field is told from a whole one.
    return quoted(std::string(field.substr(0, end)) + "…");
}
}  // namespace

// The character count and the limit come from the caller; the field itself is only shown, through
// excerpt.
std::string tooLong(std::string_view column, std::string_view field, std::size_t characters,
                    int limit) {
    return "Spalte " + quoted(column) + ": " + excerpt(field) + " hat " +
           std::to_string(characters) + " Zeichen, das Feld des Fensters nimmt höchstens " +
           std::to_string(limit) + ".";
}

// The separator goes only between messages: appending B to an empty text gives "B", to "A" gives
// "A / B".
void appendMessage(std::string& messages, std::string_view message) {
    if (!messages.empty()) {
        messages += " / ";
    }
    messages += message;
}

// No full stop at the end, as the hint reads in the help: Höchstgebot „12,5,5“ ist kein Betrag,
// mit 0 gerechnet.
std::string notAnAmount(std::string_view column, std::string_view field) {
    return std::string(column) + " " + excerpt(field) + " ist kein Betrag, mit 0 gerechnet";
}

// Counts bytes: a field of exactly 40 bytes is still quoted, one of 41 is left out.
std::string targetNotAnAmount(std::string_view field) {
    // A long field is not repeated: it stands in its own column anyway.
    if (field.size() > 40) {
        return "Ziel-Erlös ist kein Betrag (z. B. 50 oder 12,50).";
    }
    return "Ziel-Erlös " + quoted(field) + " ist kein Betrag (z. B. 50 oder 12,50).";
}

// The target stands as given, unquoted and not reformatted; 999999 is the largest bid the entry
// takes.
std::string targetOutOfReach(std::string_view target) {
    return "Kein Höchstgebot bis 999999 bringt einen Erlös von mindestens " + std::string(target) +
           ".";
}

// The window's messages are quoted as one, so any " / " joining them stays inside the marks.
std::string targetBoxAtEveryBid(std::string_view target, std::string_view meldung) {
    return "Kein Mindestgebot für den Ziel-Erlös " + std::string(target) +
           ": Das Angebot bringt bei jedem Höchstgebot die Meldung " + quoted(meldung) + ".";
}

}  // namespace tarifolux::batch::texts
