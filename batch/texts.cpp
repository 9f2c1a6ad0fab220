#include "batch/texts.hpp"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "batch/columns.hpp"
#include "batch/csv.hpp"
#include "runtime/system_errors.hpp"
#include "runtime/text.hpp"

namespace tarifolux::batch::texts {

const std::string_view kHelp =
    R"(Aufruf: tarifolux-rechner [-o AUSGABE] [--kodierung KODIERUNG] [--] [DATEI | -]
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
                 Datei im selben Ordner, die erst am Ende, vollständig und auf
                 der Platte, an die Stelle von AUSGABE tritt, mit deren
                 Zugriffsrechten und, wo erlaubt, deren Besitzer und Gruppe.
                 Scheitert der Lauf, bleibt AUSGABE, wie sie war. Unter Linux
                 hat die neue Datei bis zum Ersetzen keinen Namen (erst
                 unmittelbar davor einen versteckten), sodass ein Abbruch,
                 auch durch SIGKILL, nichts zurücklässt; wo das Dateisystem
                 das nicht kann, hat sie einen versteckten zufälligen Namen
                 und wird bei jedem Signal, das den Lauf beendet und sich
                 abfangen lässt, wieder entfernt. Darf in den
                 Ordner nicht geschrieben werden, wird das gesagt (in die
                 Datei selbst schreibt dann „> AUSGABE“).
                 Eine symbolische Verknüpfung bleibt eine: Ersetzt wird die
                 Datei, auf die sie zeigt; zeigt sie auf nichts, ist das ein
                 Fehler. Ein Gerät oder eine benannte Pipe (FIFO) wird nie
                 ersetzt, sondern beschrieben wie die Standardausgabe; ein
                 Socket wird abgewiesen. -o /dev/stdout (oder /dev/fd/N)
                 ist die Standardausgabe selbst, auch wenn sie in eine Datei
                 geht. Hat AUSGABE weitere harte Verknüpfungen, behalten
                 diese den alten Inhalt; das wird gesagt.
  --kodierung KODIERUNG
                 liest DATEI als utf-8, windows-1252 oder utf-16 (ohne
                 Byte-Order-Mark: Little-Endian), statt die Kodierung zu
                 erkennen; das Ergebnis wird ebenso geschrieben.
  --             beendet die Optionen: Was folgt, ist DATEI, auch wenn es mit
                 „-“ beginnt.

  Trennzeichen „;“, „,“ oder Tabulator, aus der Kopfzeile erkannt; Felder
  dürfen in Anführungszeichen stehen ("" für ein Anführungszeichen, auch
  Zeilenumbrüche darin); Zeilenende LF, CR LF oder CR allein (außerhalb von
  Anführungszeichen beendet jedes davon die Zeile). Die Ausgabe behält
  Trennzeichen, Zeilenende der Kopfzeile, Zeichensatz und Byte-Order-Mark
  der Eingabe; enden die Zeilen uneinheitlich, wird das einmal gesagt.
  Durchgereichte Felder behalten ihre Bytes. Ein Datensatz darf höchstens
  64 MiB groß sein; ein größerer bricht den Lauf ab (Rückgabewert 2), so
  bleibt der Speicherbedarf begrenzt.

  Zeichensatz: UTF-8, mit oder ohne Byte-Order-Mark. Eine Datei ohne dieses
  Byte-Order-Mark, deren erste 64 KiB kein gültiges UTF-8 sind, wird als
  Windows-1252 (Westeuropa, wie Excel und LibreOffice es schreiben) gelesen
  und das Ergebnis ebenso geschrieben; das steht einmal auf der
  Standardfehlerausgabe. Steht nach den ersten 64 KiB einer als UTF-8
  gelesenen Datei ein Feld, das kein UTF-8 ist, wird sein Angebot nicht
  gerechnet (Rückgabewert 1), das Feld nicht roh geschrieben (statt der
  falschen Bytes steht „�“), und die erste solche Zeile sagt, dass
  --kodierung windows-1252 die Datei als Windows-1252 liest. Eine Datei, die
  mit dem Byte-Order-Mark von UTF-16 beginnt (Excel: „Unicode-Text“), wird
  als UTF-16 gelesen und das Ergebnis als UTF-16 mit demselben
  Byte-Order-Mark geschrieben; eine, die wie UTF-16 ohne Byte-Order-Mark
  aussieht, wird abgewiesen, mit dem Hinweis auf --kodierung utf-16. Steht
  in der Kopfzeile ein Steuerzeichen (etwa ein Null-Byte), ist die Datei
  kein Text: Sie wird abgewiesen, ohne dass etwas aus ihr ausgegeben wird.

  Leere Zeilen vor der Kopfzeile werden übergangen, ebenso Zeilen aus nichts
  als Leerzeichen und Trennzeichen; eine Datei aus nichts als solchen Zeilen
  gilt als leer. Nach der Kopfzeile wird eine ganz leere Zeile übergangen,
  außer in einer Datei mit nur einer Spalte: Dort ist sie ein Angebot, dessen
  einziges Feld leer ist. Eine Zeile mit weniger oder mehr Feldern als die
  Kopfzeile wird nicht gerechnet; die angehängten Spalten stehen immer unter
  ihren Namen, überzählige Felder folgen hinter ihnen.

  Gelesene Spalten (Groß- und Kleinschreibung und Leerzeichen am Rand zählen
  nicht; Umlaute und ß dürfen umschrieben sein, etwa Hoechstgebot,
  Ziel-Erloes, plus Einstellgebuehren):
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
  (Titel, Artikelnummer ...) wird unverändert durchgereicht. Nennt die
  Kopfzeile keine gelesene Spalte (eine fremde Datei, ein anderes
  Trennzeichen), wird die Datei abgewiesen (Rückgabewert 2). Spalten, die wie
  die angehängten heißen (ein früheres Ergebnis, wieder eingelesen), werden
  an ihrer Stelle neu gerechnet statt ein zweites Mal angehängt. Welche
  Spalten gelesen, durchgereicht, neu gerechnet und vermisst werden, steht
  einmal auf der Standardfehlerausgabe; Zeichen, die man nicht sähe (etwa
  ein Leerzeichen der Breite null), stehen dort sichtbar als <U+200B>.

  Zu lange Felder: Das Fenster nimmt in Sofortkauf und Höchstgebot höchstens
  6 Zeichen an, im Startpreis höchstens 40000. Ein längeres Feld wird nicht
  gekürzt: Das Angebot bekommt keine Ergebnisse, seine Meldung nennt Spalte
  und Grenze, und der Rückgabewert ist 1.

  Beträge: In Startpreis, Sofortkauf und Höchstgebot nimmt das Fenster nur
  Ziffern und Kommas an; jedes andere Zeichen (ein „-“, ein Leerzeichen,
  Buchstaben, Tausenderpunkte wie in 1.500,00) bringt „mindestens ein
  Zeichen ist falsch“, und die Meldung nennt dazu Spalte und Text, etwa
  „mindestens ein Zeichen ist falsch: Startpreis „1.500,00““. Ein Betrag ist
  dort ein Text aus Ziffern mit höchstens einem Komma (12,50 oder ,5 oder
  12,). Beim Versand zählt der Text nach dem letzten „=“ (ohne „=“: der
  ganze Text); hat er eine Ziffer, muss er ein Betrag sein, wobei dort auch
  Leerzeichen am Rand, ein „-“ davor und ein Exponent (1,5E+03) erlaubt
  sind, sonst kommt dieselbe Meldung.
  Das Fenster rechnet stillschweigend mit 0, wo ein Betragsfeld nur Ziffern
  und Kommas hält, aber kein Betrag ist (12,5,5 oder ein Komma allein), wo
  der Versand keine Ziffer hat (Abholung) und wo Bilder kein Eintrag der
  Liste ist (5 Bilder statt „ 5 Bilder“). Dort bekommt die Meldung einen
  Hinweis wie „Höchstgebot „12,5,5“ ist kein Betrag, mit 0 gerechnet“ oder
  „Bilder „5 Bilder“ ist kein Eintrag der Liste, mit 0 gerechnet“; die
  Ergebnisse bleiben die des Fensters, der Rückgabewert 0. Keinen Hinweis
  bekommen ein leeres Feld, Bilder oder Versand aus nichts als
  Leerzeichen, ein Eintrag der Listen und „ Versandkosten?“, und ein Feld,
  das das Fenster nicht mehr liest, weil es vorher abbrach.

  Angehängte Spalten:
    Einst.gebühren, Provision, Summe, Soll-Überweisung
                 die vier Ergebnisse, wie das Fenster sie zeigt
    Erlös        was dem Verkäufer bleibt: Soll-Überweisung weniger
                 Einstellgebühren, Provision und Versand, genau gerechnet
                 und auf ganze Cent gerundet (ein halber Cent vom Nullpunkt
                 weg: 0,375 wird 0,38, -0,375 wird -0,38); leer,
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
  dasselbe wie in einer Datei. Jeder Wert steht auf seiner Zeile: Ein
  Zeilenumbruch oder anderes Steuerzeichen in einem wiedergegebenen Text
  erscheint sichtbar, etwa als <U+000A>.
  Jede Option gilt höchstens einmal; eine zweite ist ein Fehler. Ist das
  Wort nach einer Option, die einen Text braucht, selbst eine Option
  (--versand --galerie), fehlt der Text: ein Fehler. Ein Text, der mit „--“
  beginnt, wird angehängt: --versand=--x.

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

Ist beim Start die Standardeingabe, -ausgabe oder -fehlerausgabe
geschlossen, steht /dev/null an ihrer Stelle, sodass keine Datei des
Programms ihren Platz einnimmt; Lesen oder Schreiben darüber scheitert
weiterhin mit einem Fehler. Eine Grenze der Dateigröße (ulimit -f) beendet
den Lauf nicht, sondern ist ein Schreibfehler: „Datei zu groß“.

Rückgabewert: 0, wenn jedes Angebot gerechnet wurde (auch mit Meldung oder
Hinweis); 1, wenn ein Angebot nicht gelesen werden konnte; 2 bei falschem
Aufruf, bei einer Datei, die kein Text ist, nicht gelesen werden kann, keine
gelesene Spalte nennt oder einen Datensatz über 64 MiB hält, und bei jedem
Fehler beim Schreiben, auch auf die Standardausgabe.
)";

std::string quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

namespace {
// A field as a message names it: whole up to 30 bytes, else its start.
std::string excerpt(std::string_view field) {
    constexpr std::size_t kShown = 30;
    if (field.size() <= kShown) {
        return quoted(field);
    }
    std::size_t end = kShown;
    while (end > 0 && (static_cast<unsigned char>(field[end]) & 0xC0) == 0x80) {
        --end;  // not inside a character
    }
    return quoted(std::string(field.substr(0, end)) + "…");
}
}  // namespace

namespace {

// Characters that show nothing, or change how what follows shows: format
// characters, the soft hyphen, joiners, direction marks and overrides, the
// byte-order mark, variation selectors, fillers and tags.
bool invisible(char32_t c) {
    return c == 0xAD || c == 0x34F || c == 0x61C || c == 0x115F || c == 0x1160 ||
           c == 0x17B4 || c == 0x17B5 || (c >= 0x180B && c <= 0x180F) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) ||
           (c >= 0xE0000 && c <= 0xE0FFF);
}

// A number in upper-case hexadecimal, at least `digits` long.
std::string hex(std::uint32_t value, int digits) {
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
    std::string text(buffer, end);
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return std::string(text.size() < static_cast<std::size_t>(digits)
                           ? static_cast<std::size_t>(digits) - text.size()
                           : 0,
                       '0') +
           text;
}

}  // namespace

std::string safeForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto character = firstUtf8Character(text);
        const std::size_t length = character ? character->length : 1;
        const std::string_view bytes = text.substr(0, length);
        if (!character) {
            out += "<0x" + hex(static_cast<unsigned char>(bytes[0]), 2) + ">";
        } else if (hasControlCharacter(bytes) || bytes == "\t" || bytes == "\n" ||
                   bytes == "\r" || invisible(character->code)) {
            out += "<U+" + hex(character->code, 4) + ">";
        } else {
            out += bytes;
        }
        text.remove_prefix(length);
    }
    return out;
}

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

std::string valueLooksLikeOption(std::string_view option, std::string_view longName,
                                 std::string_view next) {
    return "Nach " + std::string(option) + " fehlt der Wert: " + std::string(next) +
           " ist eine Option. Ein Wert, der mit -- beginnt, wird angehängt: " +
           std::string(longName) + "=" + std::string(next) + ".";
}

std::string optionTwice(std::string_view option) {
    return "Die Option " + std::string(option) + " ist mehr als einmal angegeben.";
}

std::string unknownEncoding(std::string_view name) {
    return "Unbekannte Kodierung " + quoted(name) + ": utf-8, windows-1252 oder utf-16.";
}

std::string cannotRead(int errnum) {
    return "kann nicht gelesen werden: " + systemErrorText(errnum);
}

std::string readFailed(int errnum) {
    return "Lesefehler: " + systemErrorText(errnum);
}

std::string cannotWrite(int errnum) {
    return "kann nicht geschrieben werden: " + systemErrorText(errnum);
}

std::string folderNotWritable(int errnum, bool fileWritable) {
    std::string message =
        "kann nicht ersetzt werden: In den Ordner der Datei darf nicht geschrieben werden (" +
        systemErrorText(errnum) +
        "), und dort entsteht das Ergebnis, bis es an die Stelle der Datei tritt.";
    if (fileWritable) {
        message +=
            " Die Datei selbst ist beschreibbar: Eine Umleitung der Standardausgabe (> DATEI "
            "oder >> DATEI) schreibt in sie hinein.";
    }
    return message;
}

std::string permissionsNotSet(int errnum) {
    return "kann nicht geschrieben werden: Die Zugriffsrechte des Ergebnisses lassen sich nicht "
           "setzen: " +
           systemErrorText(errnum);
}

std::string writeFailed(int errnum) {
    return "Schreibfehler: " + systemErrorText(errnum);
}

std::string columnTwice(std::string_view column) {
    return "Die Spalte " + quoted(column) + " steht zweimal in der Kopfzeile.";
}

namespace {
std::string nameList(const std::vector<std::string>& names) {
    if (names.empty()) {
        return "keine";
    }
    std::string list;
    for (const auto& name : names) {
        list += list.empty() ? "" : ", ";
        list += excerpt(name);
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

std::string columnsReplaced(const std::vector<std::string>& names) {
    return "Spalten eines früheren Ergebnisses, an ihrer Stelle neu gerechnet: " +
           nameList(names);
}

std::string noColumnRead(std::string_view header) {
    std::vector<std::string> known;
    for (const Column& column : readColumns()) {
        known.emplace_back(column.name);
    }
    return "Die Kopfzeile " + excerpt(header) +
           " nennt keine Spalte, die gelesen wird; als Trennzeichen wurden „;“, Tabulator und "
           "„,“ versucht. Gelesen werden: " +
           nameList(known) + " (auch ohne Umlaute, etwa Hoechstgebot). Nichts wurde gerechnet.";
}

namespace {
std::string fieldCount(std::size_t fields) {
    return std::to_string(fields) + (fields == 1 ? " Feld" : " Felder");
}
}  // namespace

std::string tooFewFields(std::size_t fields, std::size_t header) {
    return "Die Zeile hat " + fieldCount(fields) + " statt " + std::to_string(header) + ".";
}

std::string tooManyFields(std::size_t fields, std::size_t header) {
    return "Die Zeile hat " + fieldCount(fields) + " statt " + std::to_string(header) +
           ", die überzähligen stehen hinter den angehängten Spalten.";
}

std::string recordTooLong(long row, long line) {
    return "Datensatz " + std::to_string(row) + " (ab Zeile " + std::to_string(line) +
           ") hält mehr als " + std::to_string(kRecordLimit >> 20) +
           " MiB; so lange Datensätze werden nicht gelesen, der Lauf bricht ab.";
}

std::string atRecord(long row, long line, std::string_view message) {
    std::string where = "Datensatz " + std::to_string(row);
    if (line != row) {
        where += " (Zeile " + std::to_string(line) + " der Datei)";
    }
    return where + ": " + std::string(message);
}

std::string noValidUtf8(std::string_view column) {
    return "Spalte " + quoted(column) + ": kein gültiger UTF-8-Text.";
}

std::string neitherTickedNorClear(std::string_view column, std::string_view field) {
    return "Spalte " + quoted(column) + ": " + quoted(field) +
           " ist weder angekreuzt (1, x, ja, wahr, true) noch leer (0, nein, falsch, false, "
           "leeres Feld).";
}

std::string tooLong(std::string_view column, std::string_view field, std::size_t characters,
                    int limit) {
    return "Spalte " + quoted(column) + ": " + excerpt(field) + " hat " +
           std::to_string(characters) + " Zeichen, das Feld des Fensters nimmt höchstens " +
           std::to_string(limit) + ".";
}

void appendMessage(std::string& messages, std::string_view message) {
    if (!messages.empty()) {
        messages += " / ";
    }
    messages += message;
}

std::string notAnAmount(std::string_view column, std::string_view field) {
    return std::string(column) + " " + excerpt(field) + " ist kein Betrag, mit 0 gerechnet";
}

std::string notInTheList(std::string_view column, std::string_view field) {
    return std::string(column) + " " + excerpt(field) +
           " ist kein Eintrag der Liste, mit 0 gerechnet";
}

std::string namingTheField(std::string_view box, std::string_view column, std::string_view field) {
    return std::string(box) + ": " + std::string(column) + " " + excerpt(field);
}

std::string targetNotAnAmount(std::string_view field) {
    // A long field is not repeated: it stands in its own column anyway.
    if (field.size() > 40) {
        return "Ziel-Erlös ist kein Betrag (z. B. 50 oder 12,50).";
    }
    return "Ziel-Erlös " + quoted(field) + " ist kein Betrag (z. B. 50 oder 12,50).";
}

std::string targetOutOfReach(std::string_view target) {
    return "Kein Höchstgebot bis 999999 bringt einen Erlös von mindestens " + std::string(target) +
           ".";
}

std::string targetBoxAtEveryBid(std::string_view target, std::string_view meldung) {
    return "Kein Mindestgebot für den Ziel-Erlös " + std::string(target) +
           ": Das Angebot bringt bei jedem Höchstgebot die Meldung " + quoted(meldung) + ".";
}

}  // namespace tarifolux::batch::texts
