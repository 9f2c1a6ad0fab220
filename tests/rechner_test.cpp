// tarifolux-rechner through the real program: files in, files out, exit
// statuses and what it says on standard error.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "batch/encodings.hpp"
#include "batch/listing_file.hpp"
#include "runtime/text.hpp"
#include "runtime/version.hpp"
#include "support/run_program.hpp"

namespace tarifolux::testing {
namespace {

// scripts/test-windows.sh runs these tests against the Windows program, under
// Wine, through a script named here; what only Linux has (modes, links,
// devices, signals) is then left out, with the reason.
const char* const kWindowsProgram = std::getenv("TARIFOLUX_RECHNER_WINDOWS");
const std::string kProgram = kWindowsProgram ? kWindowsProgram : TARIFOLUX_RECHNER;

#define TARIFOLUX_LINUX_ONLY(reason)                                        \
    if (kWindowsProgram) {                                                  \
        GTEST_SKIP() << "left out for the Windows program under Wine: " reason; \
    }

// The appended columns, as the header line of a ';' file ends.
const std::string kAppended =
    "Einst.gebühren;Provision;Summe;Soll-Überweisung;Erlös;Meldung;Mindestgebot";
const std::string kWrongCharacter = "mindestens ein Zeichen ist falsch";

// The window's box about a wrong character, with the field it is about.
std::string wrongIn(const std::string& column, const std::string& text) {
    return kWrongCharacter + ": " + column + " „" + text + "“";
}
const std::string kUnderOneEuro = "mindestens 1 Euro eingeben";

struct FileCase {
    const char* name;
    std::string input;
    std::string output;  // standard output, exactly
    int status;
    std::vector<std::string> errors = {};  // pieces standard error must hold
};

enum class FromStandardInput { no, too };

// Runs each case as the file liste.csv in the folder, and where asked from
// standard input too, which must give the same; what standard error must
// hold is said of the file.
void expectFileRuns(const std::vector<FileCase>& cases, const TemporaryFolder& folder,
                    FromStandardInput piped = FromStandardInput::no) {
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(folder / "liste.csv", c.input);
        const ProgramRun run = runProgram(kProgram, {"liste.csv"}, folder.path());
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.status, c.status) << run.err;
        for (const std::string& piece : c.errors) {
            EXPECT_NE(run.err.find("tarifolux-rechner: liste.csv"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(piece), std::string::npos) << run.err;
        }
        if (piped == FromStandardInput::too) {
            const ProgramRun fromInput = runProgram(kProgram, {"-"}, folder.path(), c.input);
            EXPECT_EQ(fromInput.out, run.out);
            EXPECT_EQ(fromInput.status, run.status);
        }
    }
}

std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++n;
    }
    return n;
}

const std::vector<FileCase>& fileCases() {
    static const std::vector<FileCase> cases{
        {"semicolon", "Startpreis;Galerie\n12,50;x\n",
         "Startpreis;Galerie;" + kAppended + "\n12,50;x;1,55;0;0;0;-1,55;;\n", 0},
        {"comma, quoted where a comma is in the field", "Startpreis,Galerie\n\"12,50\",1\n",
         "Startpreis,Galerie,Einst.gebühren,Provision,Summe,Soll-Überweisung,Erlös,Meldung,"
         "Mindestgebot\n"
         "\"12,50\",1,\"1,55\",0,0,0,\"-1,55\",,\n",
         0},
        {"tab, CR LF and byte-order mark kept",
         "\xEF\xBB\xBFStartpreis\tHöchstgebot\r\n12,50\t80\r\n",
         "\xEF\xBB\xBFStartpreis\tHöchstgebot\tEinst.gebühren\tProvision\tSumme\t"
         "Soll-Überweisung\tErlös\tMeldung\tMindestgebot\r\n12,50\t80\t0,8\t3,7\t0\t80\t75,"
         "5\t\t\r\n",
         0},
        {"quotes, line breaks in quotes, quoting only where needed",
         "Titel;Startpreis\n\"Tisch \"\"Eiche\"\"\nmassiv\";12,50\n\"ohne Not\";2\n"
         "\"a\r\nb\";1\n",
         "Titel;Startpreis;" + kAppended +
             "\n\"Tisch \"\"Eiche\"\"\nmassiv\";12,50;0,8;0;0;0;-0,8;;\n"
             "ohne Not;2;0,45;0;0;0;-0,45;;\n\"a\r\nb\";1;0,25;0;0;0;-0,25;;\n",
         0},
        {"missing columns take the window's initial entries",
         "Titel;Galerie\nUhr;x\n",
         "Titel;Galerie;" + kAppended + "\nUhr;x;1;0;0;0;-1;;\n",
         0,
         {"gelesene Spalten: „Galerie“", "durchgereichte Spalten: „Titel“",
          "fehlende Spalten, mit dem Anfangswert des Fensters: „Startpreis“, „Sofortkauf“"}},
        {"a header that names no column read is refused",
         "Name;Adresse\nUhr;Berlin\n",
         "",
         2,
         {"Die Kopfzeile „Name;Adresse“ nennt keine Spalte, die gelesen wird; als Trennzeichen "
          "wurden „;“, Tabulator und „,“ versucht. Gelesen werden: „Startpreis“, „Sofortkauf“",
          "„Ziel-Erlös“ (auch ohne Umlaute, etwa Hoechstgebot). Nichts wurde gerechnet.\n"}},
        {"invisible characters in a header are shown visibly on standard error",
         "Startpreis;Start\u200Bpreis;\uFEFFGalerie;Ti\u00ADtel\n2;5;x;a\n",
         "Startpreis;Start\u200Bpreis;\uFEFFGalerie;Ti\u00ADtel;" + kAppended +
             "\n2;5;x;a;0,45;0;0;0;-0,45;;\n",
         0,
         {"durchgereichte Spalten: „Start<U+200B>preis“, „<U+FEFF>Galerie“, "
          "„Ti<U+00AD>tel“\n"}},
        {"a long header name is shortened in messages",
         "Startpreis;" + std::string(1 << 20, 'x') + "\n2;y\n",
         "Startpreis;" + std::string(1 << 20, 'x') + ";" + kAppended +
             "\n2;y;0,45;0;0;0;-0,45;;\n",
         0,
         {"durchgereichte Spalten: „" + std::string(30, 'x') + "…“\n"}},
        {"a header split at no delimiter the program knows is refused",
         "Startpreis|Galerie\n1|x\n",
         "",
         2,
         {"Die Kopfzeile „Startpreis|Galerie“ nennt keine Spalte"}},
        {"its own output: the results recomputed in their places",
         "Startpreis;Galerie;" + kAppended + "\n2;x;9;9;9;9;9;alt;7\n",
         "Startpreis;Galerie;" + kAppended + "\n2;x;1,2;0;0;0;-1,2;;\n",
         0,
         {"liste.csv: Spalten eines früheren Ergebnisses, an ihrer Stelle neu gerechnet: "
          "„Einst.gebühren“, „Provision“, „Summe“, „Soll-Überweisung“, „Erlös“, „Meldung“, "
          "„Mindestgebot“\n"}},
        {"one result column of an earlier run, in ASCII: replaced, the others appended",
         "Titel;ERLOES;Startpreis\nUhr;5;2\n",
         "Titel;ERLOES;Startpreis;Einst.gebühren;Provision;Summe;Soll-Überweisung;Meldung;"
         "Mindestgebot\nUhr;-0,45;2;0,45;0;0;0;;\n",
         0,
         {"an ihrer Stelle neu gerechnet: „Erlös“\n"}},
        {"column names in ASCII, as the options spell them",
         "Hoechstgebot;plus Einstellgebuehren;Startpreis;ZIEL-ERLOES\n80;x;12,50;\n",
         "Hoechstgebot;plus Einstellgebuehren;Startpreis;ZIEL-ERLOES;" + kAppended +
             "\n80;x;12,50;;0,8;3,7;0,8;80,8;76,3;;\n",
         0,
         {"gelesene Spalten: „Höchstgebot“, „plus Einstellgebühren“, „Startpreis“, "
          "„Ziel-Erlös“\n"}},
        {"header names without regard to case and blanks, other columns passed through",
         " startpreis ;Artikelnummer;GALERIE;HÖCHSTGEBOT\n12,50;4711;ja;80\n",
         " startpreis ;Artikelnummer;GALERIE;HÖCHSTGEBOT;" + kAppended +
             "\n12,50;4711;ja;80;1,55;3,7;0;80;74,75;;\n",
         0,
         {"gelesene Spalten: „Startpreis“, „Galerie“, „Höchstgebot“",
          "durchgereichte Spalten: „Artikelnummer“"}},
        {"every check-box spelling",
         "Nr;Galerie\n1;1\n2;x\n3;X\n4;ja\n5;Ja\n6;WAHR\n7;true\n8; x \n"
         "9;\n10;0\n11;nein\n12;Falsch\n13;FALSE\n14;false\n15;vielleicht\n",
         "Nr;Galerie;" + kAppended +
             "\n1;1;1;0;0;0;-1;;\n2;x;1;0;0;0;-1;;\n3;X;1;0;0;0;-1;;\n4;ja;1;0;0;0;-1;;\n"
             "5;Ja;1;0;0;0;-1;;\n6;WAHR;1;0;0;0;-1;;\n7;true;1;0;0;0;-1;;\n8; x ;1;0;0;0;-1;;\n"
             "9;;0,25;0;0;0;-0,25;;\n10;0;0,25;0;0;0;-0,25;;\n11;nein;0,25;0;0;0;-0,25;;\n"
             "12;Falsch;0,25;0;0;0;-0,25;;\n13;FALSE;0,25;0;0;0;-0,25;;\n"
             "14;false;0,25;0;0;0;-0,25;;\n"
             "15;vielleicht;;;;;;Spalte „Galerie“: „vielleicht“ ist weder angekreuzt (1, x, "
             "ja, wahr, true) noch leer (0, nein, falsch, false, leeres Feld).;\n",
         1,
         {"Datensatz 16: Spalte „Galerie“: „vielleicht“"}},
        {"every check box its own column",
         "zwei Kategorien;Fettdruck;Kategorie-Top-Angebote;Highlight;Galerie;Top-Galerie;"
         "Top-Angebote;Startzeitplanung;plus Einstellgebühren;plus Provision;Höchstgebot\n"
         "x;;;;;;;;;;100\n;x;;;;;;;;;100\n;;x;;;;;;;;100\n;;;x;;;;;;;100\n;;;;x;;;;;;100\n"
         ";;;;;x;;;;;100\n;;;;;;x;;;;100\n;;;;;;;x;;;100\n;;;;;;;;x;;100\n;;;;;;;;;x;100\n",
         "zwei Kategorien;Fettdruck;Kategorie-Top-Angebote;Highlight;Galerie;Top-Galerie;"
         "Top-Angebote;Startzeitplanung;plus Einstellgebühren;plus Provision;Höchstgebot;" +
             kAppended +
             "\nx;;;;;;;;;;100;0,5;4,5;0;100;95;;\n"
             ";x;;;;;;;;;100;1,25;4,5;0;100;94,25;;\n"
             ";;x;;;;;;;;100;18,2;4,5;0;100;77,3;;\n"
             ";;;x;;;;;;;100;1,75;4,5;0;100;93,75;;\n"
             ";;;;x;;;;;;100;1;4,5;0;100;94,5;;\n"
             ";;;;;x;;;;;100;13,2;4,5;0;100;82,3;;\n"
             ";;;;;;x;;;;100;80,2;4,5;0;100;15,3;;\n"
             ";;;;;;;x;;;100;0,35;4,5;0;100;95,15;;\n"
             ";;;;;;;;x;;100;0,25;4,5;0,25;100,25;95,5;;\n"
             ";;;;;;;;;x;100;0,25;4,5;4,5;104,5;99,75;;\n",
         0},
        {"early ends with their boxes, each listing computed afresh",
         "Startpreis;Sofortkauf;Höchstgebot;Versand\n"
         "12,50;0;80; Päckchen = 4,30\n"
         "12,50;x;80; Päckchen = 4,30\n"
         "12,50;0;8x0; Päckchen = 4,30\n"
         "0,5;x;80;\n"
         "a;0;80;\n",
         "Startpreis;Sofortkauf;Höchstgebot;Versand;" + kAppended +
             "\n12,50;0;80; Päckchen = 4,30;0,8;3,7;4,3;84,3;75,5;;\n"
             "12,50;x;80; Päckchen = 4,30;0,8;0;0;0;;" +
             wrongIn("Sofortkauf", "x") + ";\n12,50;0;8x0; Päckchen = 4,30;0,8;0;0;0;;" +
             wrongIn("Höchstgebot", "8x0") + ";\n0,5;x;80;;0;0;0;0;;" + kUnderOneEuro + " / " +
             wrongIn("Sofortkauf", "x") + ";\na;0;80;;0;0;0;0;;" + wrongIn("Startpreis", "a") +
             ";\n",
         0},
        {"shipping \"label = amount\", typed shipping, unknown picture text",
         "Startpreis;Bilder;Versand\n"
         "1; 5 Bilder; Päckchen = 4,30\n"
         "1;11 Bilder;5\n"
         "1;Gratisbild;Porto = 3,5 Euro\n"
         "1;Gratisbild;Abholung\n"
         "1;Gratisbild; Päckchen = 4,30 = 2,2\n",
         "Startpreis;Bilder;Versand;" + kAppended +
             "\n1; 5 Bilder; Päckchen = 4,30;0,85;0;4,3;4,3;-0,85;;\n"
             "1;11 Bilder;5;0,25;0;5;5;-0,25;Bilder „11 Bilder“ ist kein Eintrag der Liste, mit 0 "
             "gerechnet;\n"
             "1;Gratisbild;Porto = 3,5 Euro;0,25;0;0;0;;" +
             wrongIn("Versand", "Porto = 3,5 Euro") +
             ";\n1;Gratisbild;Abholung;0,25;0;0;0;-0,25;Versand „Abholung“ ist kein Betrag, mit 0 "
             "gerechnet;\n"
             "1;Gratisbild; Päckchen = 4,30 = 2,2;0,25;0;2,2;2,2;-0,25;;\n",
         0},
        {"a field longer than its entry takes is refused, not cut",
         "Startpreis;Sofortkauf;Höchstgebot\n1;1234567x;1000000x\n1;123456;12345,6\n"
         "1;999999;1e+008\n" +
             std::string(40001, '1') + ";0;0\n" + std::string(40000, '1') + ";0;0\n",
         "Startpreis;Sofortkauf;Höchstgebot;" + kAppended +
             "\n1;1234567x;1000000x;;;;;;Spalte „Sofortkauf“: „1234567x“ hat 8 Zeichen, das Feld "
             "des Fensters nimmt höchstens 6. / Spalte „Höchstgebot“: „1000000x“ hat 8 Zeichen, "
             "das "
             "Feld des Fensters nimmt höchstens 6.;\n"
             "1;123456;12345,6;;;;;;Spalte „Höchstgebot“: „12345,6“ hat 7 Zeichen, das Feld des "
             "Fensters nimmt höchstens 6.;\n"
             "1;999999;1e+008;0,75;0;0;0;;" + wrongIn("Höchstgebot", "1e+008") + ";\n" +
             std::string(40001, '1') +
             ";0;0;;;;;;Spalte „Startpreis“: „111111111111111111111111111111…“ hat 40001 Zeichen, "
             "das Feld des Fensters nimmt höchstens 40000.;\n" +
             std::string(40000, '1') + ";0;0;0;0;0;0;;" +
             wrongIn("Startpreis", std::string(30, '1') + "…") + ";\n",
         1,
         {"Datensatz 2: Spalte „Sofortkauf“: „1234567x“ hat 8 Zeichen",
          "Datensatz 3: Spalte „Höchstgebot“: „12345,6“ hat 7 Zeichen"}},
        {"amounts the window takes as 0 without a word get a note",
         "Startpreis;Sofortkauf;Höchstgebot;Versand\n"
         "2;12,5,5;80;\n"
         "2;;,;Abholung\n"
         "2;;;\n"
         "12,5,5;0;0; Versandkosten?\n"
         "2;1 0;12,5,5;Abholung\n"
         "2;0;0;Porto = frei\n"
         "2;0;0; Päckchen = 4,30\n"
         "2;0;0;Porto = 3,5\n"
         "2;0;0;  \n",
         "Startpreis;Sofortkauf;Höchstgebot;Versand;" + kAppended +
             "\n2;12,5,5;80;;0,45;3,7;0;80;75,85;Sofortkauf „12,5,5“ ist kein Betrag, mit 0 "
             "gerechnet;\n"
             "2;;,;Abholung;0,45;0;0;0;-0,45;Höchstgebot „,“ ist kein Betrag, mit 0 gerechnet / "
             "Versand „Abholung“ ist kein Betrag, mit 0 gerechnet;\n"
             "2;;;;0,45;0;0;0;-0,45;;\n"
             "12,5,5;0;0; Versandkosten?;0;0;0;0;;mindestens 1 Euro eingeben / Startpreis "
             "„12,5,5“ ist kein Betrag, mit 0 gerechnet;\n"
             "2;1 0;12,5,5;Abholung;0,45;0;0;0;;" +
             wrongIn("Sofortkauf", "1 0") +
             ";\n"
             "2;0;0;Porto = frei;0,45;0;0;0;-0,45;Versand „Porto = frei“ ist kein Betrag, mit 0 "
             "gerechnet;\n"
             "2;0;0; Päckchen = 4,30;0,45;0;4,3;4,3;-0,45;;\n"
             "2;0;0;Porto = 3,5;0,45;0;3,5;3,5;-0,45;;\n"
             "2;0;0;  ;0,45;0;0;0;-0,45;;\n",
         0},
        {"bad rows among good ones; surplus fields after the appended columns",
         "Titel;Startpreis;Versand\na;1;zu;viel\nb\nc;2;\nd;1;;\"x;y\";\n",
         "Titel;Startpreis;Versand;" + kAppended +
             "\na;1;zu;;;;;;Die Zeile hat 4 Felder statt 3, die überzähligen stehen hinter den "
             "angehängten Spalten.;;viel\n"
             "b;;;;;;;;Die Zeile hat 1 Feld statt 3.;\n"
             "c;2;;0,45;0;0;0;-0,45;;\n"
             "d;1;;;;;;;Die Zeile hat 5 Felder statt 3, die überzähligen stehen hinter den "
             "angehängten Spalten.;;\"x;y\";\n",
         1,
         {"Datensatz 2: Die Zeile hat 4 Felder statt 3",
          "Datensatz 3: Die Zeile hat 1 Feld statt 3.",
          "Datensatz 5: Die Zeile hat 5 Felder statt 3"}},
        {"Windows-1252 read, computed and written back as it came",
         "Artikel;H\xF6"
         "chstgebot;Versand;Bilder\r\nK\xFC"
         "che \x80;80; P\xE4"
         "ckchen = 4,30;x\r\n"
         "\x81\x8D\x8F\x90\x9D\xFF;1;Abholung;\r\n",
         "Artikel;H\xF6"
         "chstgebot;Versand;Bilder;Einst.geb\xFChren;Provision;Summe;Soll-\xDC"
         "berweisung;Erl\xF6s;Meldung;Mindestgebot\r\nK\xFC"
         "che \x80;80; P\xE4"
         "ckchen = 4,30;x;0,25;"
         "3,7;4,3;84,3;76,05;Bilder \x84x\x93 ist kein Eintrag der Liste, mit 0 gerechnet;\r\n\x81\x8D\x8F\x90\x9D\xFF;1;Abholung;;0,25;0,05;0;1;0,7;Versand "
         "\x84"
         "Abholung\x93 ist kein Betrag, mit 0 gerechnet;\r\n",
         0,
         {"als Windows-1252 (Westeuropa) gelesen",
          "gelesene Spalten: „Höchstgebot“, „Versand“, „Bilder“",
          "durchgereichte Spalten: „Artikel“"}},
        {"blank lines before the header are skipped",
         "\n\r\n;;\n \t,\nTitel;Startpreis\n\na;2\nb;x;y\n",
         "Titel;Startpreis;" + kAppended +
             "\na;2;0,45;0;0;0;-0,45;;\nb;x;;;;;;Die Zeile hat 3 "
             "Felder statt 2, die überzähligen stehen hinter den angehängten Spalten.;;y\n",
         1,
         {"Datensatz 8: Die Zeile hat 3 Felder statt 2"}},
        {"nothing but blank lines is an empty file",
         "\n\r\n;;\n  \n\n",
         "",
         2,
         {"Die Datei ist leer"}},
        {"a blank line in a file of one column is a listing with an empty field",
         "Startpreis\n2\n\n3\n",
         "Startpreis;" + kAppended +
             "\n2;0,45;0;0;0;-0,45;;\n;0;0;0;0;;mindestens 1 Euro "
             "eingeben;\n3;0,45;0;0;0;-0,45;;\n",
         0},
        {"empty lines are passed over; lines are counted across quoted line breaks",
         "Titel;Startpreis\n\n\"zwei\nZeilen\";1\n\nb;1;x\n\n",
         "Titel;Startpreis;" + kAppended +
             "\n\"zwei\nZeilen\";1;0,25;0;0;0;-0,25;;\nb;1;;;;;;Die Zeile hat 3 Felder statt 2, "
             "die "
             "überzähligen stehen hinter den angehängten Spalten.;;x\n",
         1,
         {"Datensatz 5 (Zeile 6 der Datei): Die Zeile hat 3 Felder statt 2"}},
        {"unclosed quote at the end",
         "Titel;Startpreis\na;1\n\"b;2\nc;3\n",
         "Titel;Startpreis;" + kAppended + "\na;1;0,25;0;0;0;-0,25;;\n",
         1,
         {"Datensatz 3: Ein Feld in Anführungszeichen wird bis zum Ende der Datei nicht "
          "geschlossen."}},
        {"last line without its line end", "Startpreis\n2",
         "Startpreis;" + kAppended + "\n2;0,45;0;0;0;-0,45;;\n", 0},
        {"header only", "Titel;Startpreis\r\n", "Titel;Startpreis;" + kAppended + "\r\n", 0},
        {"lines ended by CR alone are read and written so",
         "Titel;Startpreis;Galerie\r\"zwei\rZeilen\";12,50;x\rb;2;\r",
         "Titel;Startpreis;Galerie;" + kAppended +
             "\r\"zwei\rZeilen\";12,50;x;1,55;0;0;0;-1,55;;\rb;2;;0,45;0;0;0;-0,45;;\r",
         0,
         {"gelesene Spalten: „Startpreis“, „Galerie“"}},
        {"mixed line ends: computed, written as the header's, said once",
         "Startpreis\r\n2\n3\r4",
         "Startpreis;" + kAppended +
             "\r\n2;0,45;0;0;0;-0,45;;\r\n3;0,45;0;0;0;-0,45;;\r\n4;0,45;0;0;0;-0,45;;\r\n",
         0,
         {"liste.csv: Die Zeilen enden uneinheitlich (CR LF, LF, CR allein); jede Zeile des "
          "Ergebnisses endet wie die Kopfzeile.\n"}},
        {"empty file", "", "", 2, {"Die Datei ist leer"}},
        {"a column twice",
         "Startpreis;startpreis\n1;2\n",
         "",
         2,
         {"Die Spalte „Startpreis“ steht zweimal in der Kopfzeile."}},
    };
    return cases;
}

// UTF-8 text in Windows-1252, for text that the code page holds.
std::string windows1252(std::string_view text) {
    std::string bytes;
    while (!text.empty()) {
        const auto character = firstUtf8Character(text);
        const auto byte = character ? windows1252Byte(character->code) : std::nullopt;
        EXPECT_TRUE(byte) << text;
        bytes += static_cast<char>(byte.value_or('?'));
        text.remove_prefix(character ? character->length : 1);
    }
    return bytes;
}

// Files LibreOffice Calc wrote (tests/data/libreoffice, README.md there).
std::vector<FileCase> libreOfficeCases() {
    const std::string semicolon =
        "Artikelnummer;Titel;Startpreis;Sofortkauf;Galerie;Höchstgebot;Versand;" + kAppended +
        "\n4711;Uhr, silber;12,50;0;x;80; Päckchen = 4,30;1,55;3,7;4,3;84,3;74,75;;\n"
        "4712;\"Buch „Kochen“; gebunden\n2. Auflage\";5,00;;;10,5; Büchersendung = 1,40;0,45;"
        "0,525;1,4;11,9;9,52;;\n"
        "4713;Stehlampe für 5 € Porto;1.500,00;0;ja;0;5,90;0;0;0;0;;" +
        wrongIn("Startpreis", "1.500,00") +
        ";\n"
        "4714;Stuhl;2,00;25;nein;420,99;Abholung;0,7;17,3396;0;420,99;402,95;Versand „Abholung“ "
        "ist kein Betrag, mit 0 gerechnet;\n";
    const std::string tab =
        "Artikelnummer\tTitel\tStartpreis\tSofortkauf\tGalerie\tHöchstgebot\tVersand\t"
        "Einst.gebühren\tProvision\tSumme\tSoll-Überweisung\tErlös\tMeldung\tMindestgebot"
        "\n4711\tUhr, silber\t12,50\t0\tx\t80\t Päckchen = 4,30\t1,55\t3,7\t4,3\t84,3\t74,75\t\t\n"
        "4712\t\"Buch „Kochen“; gebunden\n2. Auflage\"\t5,00\t\t\t10,5\t Büchersendung = "
        "1,40\t0,45\t0,525\t1,4\t11,9\t9,52\t\t\n"
        "4713\tStehlampe für 5 € Porto\t1.500,00\t0\tja\t0\t5,90\t0\t0\t0\t0\t\t" +
        wrongIn("Startpreis", "1.500,00") +
        "\t\n4714\tStuhl\t2,00\t25\tnein\t420,99\tAbholung\t0,7\t17,3396\t0\t"
        "420,99\t402,95\tVersand „Abholung“ ist kein Betrag, mit 0 gerechnet\t\n";
    const std::string data = TARIFOLUX_TEST_DATA;
    const std::vector<std::string> columns{
        "gelesene Spalten: „Startpreis“, „Sofortkauf“, „Galerie“, „Höchstgebot“, „Versand“",
        "durchgereichte Spalten: „Artikelnummer“, „Titel“"};
    std::vector<std::string> as1252 = columns;
    as1252.emplace_back("als Windows-1252 (Westeuropa) gelesen");
    return {
        {"LibreOffice: UTF-8, semicolons", readFile(data + "/angebote-utf8-semikolon.csv"),
         semicolon, 0, columns},
        {"LibreOffice: UTF-8, tabs", readFile(data + "/angebote-utf8-tab.csv"), tab, 0, columns},
        {"LibreOffice: Windows-1252, semicolons",
         readFile(data + "/angebote-windows1252-semikolon.csv"), windows1252(semicolon), 0, as1252},
        {"LibreOffice: Windows-1252, tabs", readFile(data + "/angebote-windows1252-tab.csv"),
         windows1252(tab), 0, as1252},
    };
}

TEST(RechnerFiles, EachFileGivesItsResults) {
    TemporaryFolder folder;
    std::vector<FileCase> cases = fileCases();
    for (FileCase& c : libreOfficeCases()) {
        ASSERT_FALSE(c.input.empty()) << c.name;
        cases.push_back(std::move(c));
    }
    expectFileRuns(cases, folder, FromStandardInput::too);
}

// UTF-8 text as UTF-16 with its byte-order mark.
std::string utf16(std::string_view utf8, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    const auto unit = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += little ? low : high;
        out += little ? high : low;
    };
    while (!utf8.empty()) {
        const auto c = static_cast<unsigned char>(utf8[0]);
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
        }
        utf8.remove_prefix(length);
        if (code >= 0x10000) {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
    }
    return out;
}

TEST(RechnerFiles, Utf16IsReadAndWrittenWithItsByteOrderMark) {
    // Excel's "Unicode-Text": tab-separated UTF-16, here with a character
    // beyond the Basic Multilingual Plane and a note that quotes a field.
    const std::string input =
        "Titel\tStartpreis\tHöchstgebot\tVersand\r\nUhr 🕰\t12,50\t80\t Päckchen = 4,30\r\n"
        "Lampe\t2\t12,5,5\tAbholung\r\n";
    const std::string output =
        "Titel\tStartpreis\tHöchstgebot\tVersand\tEinst.gebühren\tProvision\tSumme\t"
        "Soll-Überweisung\tErlös\tMeldung\tMindestgebot\r\nUhr 🕰\t12,50\t80\t Päckchen = "
        "4,30\t0,8\t3,7\t4,3\t"
        "84,3\t75,5\t\t\r\nLampe\t2\t12,5,5\tAbholung\t0,45\t0\t0\t0\t-0,45\tHöchstgebot "
        "„12,5,5“ ist kein Betrag, mit 0 gerechnet / Versand „Abholung“ ist kein Betrag, mit 0 "
        "gerechnet\t\r\n";
    TemporaryFolder folder;
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "little endian" : "big endian");
        writeFile(folder / "liste.txt", utf16(input, little));
        const ProgramRun run = runProgram(kProgram, {"liste.txt"}, folder.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, utf16(output, little));
        EXPECT_NE(run.err.find("UTF-16 mit Byte-Order-Mark"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("gelesene Spalten: „Startpreis“, „Höchstgebot“, „Versand“"),
                  std::string::npos)
            << run.err;
    }
}

TEST(RechnerFiles, Utf16WithoutItsMarkIsNamedAsSuch) {
    // Either byte order; the output would be refused as well.
    const std::string text = "Startpreis;Titel\n2;Uhr\n";
    TemporaryFolder folder;
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "little endian" : "big endian");
        writeFile(folder / "liste.csv", utf16(text, little).substr(2));
        const ProgramRun run = runProgram(kProgram, {"liste.csv"}, folder.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "tarifolux-rechner: liste.csv: Die Datei sieht aus wie UTF-16 ohne "
                  "Byte-Order-Mark (jedes zweite Byte ein Null-Byte). Mit --kodierung utf-16 "
                  "wird sie so gelesen, als Little-Endian, wie Windows es schreibt. Nichts wurde "
                  "gerechnet.\n");
        // Read so when asked: little-endian, written back with its mark.
        if (little) {
            const ProgramRun asked =
                runProgram(kProgram, {"--kodierung", "UTF-16", "liste.csv"}, folder.path());
            EXPECT_EQ(asked.status, 0) << asked.err;
            EXPECT_EQ(asked.out, utf16("Startpreis;Titel;" + kAppended +
                                           "\n2;Uhr;0,45;0;0;0;-0,45;;\n",
                                       true));
        }
    }
}

TEST(RechnerFiles, AFileThatIsNoTextIsRefusedWithoutEchoingIt) {
    std::mt19937 random(20261213);
    std::string noise(20000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random() & 0xFF);
    }
    const std::vector<std::pair<const char*, std::string>> files{
        {"20 kB of random bytes", noise},
        {"a NUL in a header name", std::string("Start\0preis;Titel\n1;a\n", 21)},
        {"an escape sequence in the header", "Titel;\x1B[31mrot\nx;y\n"},
        {"an unclosed quote of random bytes", "\"\x01\x02\x03;\n"},
    };
    TemporaryFolder folder;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        writeFile(folder / "liste.csv", bytes);
        const ProgramRun run = runProgram(kProgram, {"liste.csv"}, folder.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "tarifolux-rechner: liste.csv: Die Datei ist keine Textdatei: Ihre Kopfzeile "
                  "enthält Steuerzeichen (etwa Null-Bytes). Nichts wurde gerechnet.\n");
    }
}

TEST(RechnerFiles, AFieldThatIsNoUtf8BeyondTheFirst64KiBIsNamed) {
    // The start decides: UTF-8. A listing with a field that is none later
    // is refused, whether the field is read or passed through, and no such
    // field is written raw into the UTF-8 result; the first says why and
    // what reads the file as Windows-1252, which computes both.
    std::string input = "Titel;Versand\n";
    while (input.size() < 70000) {
        input += "a;5\n";
    }
    input += "\xFF;1\nb;\xFF\n";
    const std::string why =
        " Die ersten 64 KiB der Datei sind gültiges UTF-8, darum wird sie als UTF-8 gelesen, und "
        "was kein UTF-8 ist, steht im Ergebnis als „\xEF\xBF\xBD“. Ist sie in Windows-1252 "
        "geschrieben, liest „--kodierung windows-1252“ sie so.";
    TemporaryFolder folder;
    writeFile(folder / "liste.csv", input);
    const ProgramRun run = runProgram(kProgram, {"liste.csv"}, folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(isValidUtf8(run.out));
    EXPECT_NE(run.out.find("\n\xEF\xBF\xBD;1;;;;;;Spalte „Titel“: kein gültiger UTF-8-Text." +
                           why + ";\n"),
              std::string::npos)
        << run.out.substr(run.out.size() - 600);
    EXPECT_NE(run.out.find("\nb;\xEF\xBF\xBD;;;;;;Spalte „Versand“: kein gültiger UTF-8-Text.;\n"),
              std::string::npos);
    EXPECT_NE(run.err.find("Datensatz " + std::to_string(count(input, "\n") - 1) +
                           ": Spalte „Titel“: kein gültiger UTF-8-Text." + why + "\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(count(run.err, why), 1u);

    const ProgramRun asked =
        runProgram(kProgram, {"liste.csv", "--kodierung", "windows-1252"}, folder.path());
    EXPECT_EQ(asked.status, 0) << asked.err;
    EXPECT_NE(asked.out.find("\n\xFF;1;0,25;0;1;1;-0,25;;\nb;\xFF;0,25;0;0;0;-0,25;Versand \x84\xFF"
                             "\x93 ist kein Betrag, mit 0 gerechnet;\n"),
              std::string::npos);
}

TEST(RechnerFiles, AWindows1252ByteAtTheEndOfTheFirst64KiBDecides) {
    // The first 64 KiB are ASCII but for their very last byte, "€" in
    // Windows-1252: no character cut off there, so the file is Windows-1252,
    // and a later "Päckchen" is read as such.
    std::string input = "Titel;Versand\n";
    while (input.size() < batch::kEncodingWindow - 1) {
        input += input.size() + 6 < batch::kEncodingWindow - 1 ? "a;5\n" : "b";
    }
    input.resize(batch::kEncodingWindow - 1, 'b');
    input += "\x80;5\nc; P\xE4" "ckchen = 4,30\n";
    TemporaryFolder folder;
    writeFile(folder / "liste.csv", input);
    const ProgramRun run = runProgram(kProgram, {"liste.csv"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("als Windows-1252 (Westeuropa) gelesen"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\x80;5;0,25;0;5;5;-0,25;;\nc; P\xE4" "ckchen = 4,30;0,25;0;4,3;4,3;-0,25;;\n"),
              std::string::npos);
}

TEST(RechnerFiles, ARecordBeyondTheLimitIsRefusedAndTheMemoryStaysBounded) {
    TARIFOLUX_LINUX_ONLY("ulimit -v, a limit of the address space that only POSIX shells set");
    // A field of 200 MB from a pipe, under a limit of 400 MB of address
    // space, which reading it whole would need more than once over. (A
    // program built with AddressSanitizer reserves far more address space
    // for itself: there the limit is left out.)
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit;
#else
    const std::string limit = "ulimit -v 400000; ";
#endif
    TemporaryFolder folder;
    writeFile(folder / "ergebnis.csv", "ALT\n");
    const ProgramRun run = runProgram(
        "/bin/bash",
        {"-c", limit + "{ printf 'Titel;Startpreis\\na;1\\n\"b\\nc\";1\\n'; "
               "head -c 200000000 /dev/zero | tr '\\0' x; printf ';1\\n'; } | '" +
                   kProgram + "' -o ergebnis.csv"},
        folder.path());
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("tarifolux-rechner: Standardeingabe: Datensatz 4 (ab Zeile 5) hält "
                           "mehr als 64 MiB; so lange Datensätze werden nicht gelesen, der Lauf "
                           "bricht ab.\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(folder / "ergebnis.csv"), "ALT\n");
}

TEST(RechnerFiles, ColumnsAreNamedOnceOnStandardError) {
    TemporaryFolder folder;
    writeFile(folder / "liste.csv", "Titel;Startpreis;Galeri\na;1;x\nb;2;x\nc;3;x\n");
    const ProgramRun run = runProgram(kProgram, {"liste.csv"}, folder.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(count(run.err, "gelesene Spalten: „Startpreis“\n"), 1u) << run.err;
    EXPECT_EQ(count(run.err, "durchgereichte Spalten: „Titel“, „Galeri“\n"), 1u) << run.err;
    EXPECT_EQ(count(run.err, "fehlende Spalten"), 1u) << run.err;
}

TEST(RechnerFiles, MissingOrUnreadableFileIsWrongUse) {
    TemporaryFolder folder;
    const ProgramRun missing = runProgram(kProgram, {"fehlt.csv"}, folder.path());
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("fehlt.csv: kann nicht gelesen werden: Datei oder Ordner nicht "
                               "gefunden"),
              std::string::npos)
        << missing.err;

    const ProgramRun folderGiven = runProgram(kProgram, {"."}, folder.path());
    EXPECT_EQ(folderGiven.status, 2) << folderGiven.err;
}

// Errors in German whatever the system's catalogues say, and every write
// checked: each case a shell command in a folder holding liste.csv, run
// under a German locale.
struct ErrorCase {
    const char* name;
    std::string command;  // "$R" is the program
    std::string piece;    // what standard error must hold
    // For the Windows program under Wine: what it must hold where Windows
    // says otherwise, or why the case is left out.
    std::string windowsPiece = {};
    const char* notUnderWine = nullptr;
};

TEST(RechnerErrors, EveryErrorIsSaidInGerman) {
    const std::string longName(300, 'a');
    const std::vector<ErrorCase> cases{
        {"a file where a folder should be", "$R liste.csv/x",
         "liste.csv/x: kann nicht gelesen werden: ein Teil des Pfads ist kein Ordner",
         // Windows: ERROR_PATH_NOT_FOUND
         "liste.csv/x: kann nicht gelesen werden: Datei oder Ordner nicht gefunden"},
        {"a name too long", "$R " + longName,
         longName + ": kann nicht gelesen werden: Dateiname zu lang", {},
         "Wine reports a name longer than Linux allows as not found"},
        {"a loop of links", "ln -s a b && ln -s b a && $R a",
         "a: kann nicht gelesen werden: zu viele symbolische Verknüpfungen hintereinander"},
        {"-o into a loop of links", "ln -s a b && ln -s b a && $R liste.csv -o a",
         "a: kann nicht geschrieben werden: zu viele symbolische Verknüpfungen hintereinander"},
        {"-o into a folder that is not there", "$R liste.csv -o fehlt/ergebnis.csv",
         "fehlt/ergebnis.csv: kann nicht geschrieben werden: Datei oder Ordner nicht gefunden"},
        {"a folder as the file", "mkdir ordner && $R ordner", "ordner: Lesefehler: ist ein Ordner"},
        {"standard output closed", "$R liste.csv >&-",
         "Standardausgabe: Schreibfehler: kein offener Dateideskriptor (geschlossen?)"},
        {"a file to a full disk", "$R liste.csv >/dev/full",
         "Standardausgabe: Schreibfehler: kein Platz mehr auf dem Datenträger"},
        {"one listing to a full disk", "$R --startpreis 2 >/dev/full",
         "Standardausgabe: Schreibfehler: kein Platz mehr auf dem Datenträger"},
        {"--help to a full disk", "$R --help >/dev/full",
         "Standardausgabe: Schreibfehler: kein Platz mehr auf dem Datenträger"},
        {"--version to a full disk", "$R --version >/dev/full",
         "Standardausgabe: Schreibfehler: kein Platz mehr auf dem Datenträger"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (kWindowsProgram && c.notUnderWine) {
            std::printf("left out for the Windows program under Wine: %s: %s\n", c.name,
                        c.notUnderWine);
            continue;
        }
        const std::string& piece =
            kWindowsProgram && !c.windowsPiece.empty() ? c.windowsPiece : c.piece;
        TemporaryFolder folder;
        writeFile(folder / "liste.csv", "Startpreis\n2\n");
        const ProgramRun run =
            runProgram("/bin/sh",
                       {"-c", "export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de; R='" +
                                  kProgram + "'; " + c.command},
                       folder.path());
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("tarifolux-rechner: " + piece + "\n"), std::string::npos)
            << run.err;
        for (const char* english : {"No such", "Not a", "too long", "Too many", "Broken pipe",
                                    "Bad file", "No space", "Is a directory"}) {
            EXPECT_EQ(run.err.find(english), std::string::npos) << run.err;
        }
    }
}

TEST(RechnerErrors, ClosedStandardStreamsAreTakenByNoFileOfTheProgram) {
    TARIFOLUX_LINUX_ONLY("descriptors closed by the shell; Windows hands a program no closed descriptor 0 to 2");
    TemporaryFolder folder;
    writeFile(folder / "liste.csv", "Startpreis\n2\n");
    const auto shell = [&](const std::string& command) {
        return runProgram("/bin/sh", {"-c", "R='" + kProgram + "'; " + command}, folder.path());
    };
    // Standard error closed: its messages go nowhere, not into the result.
    const ProgramRun noErrors = shell("$R -o ergebnis.csv < liste.csv 2>&-");
    EXPECT_EQ(noErrors.status, 0);
    EXPECT_EQ(readFile(folder / "ergebnis.csv"),
              "Startpreis;" + kAppended + "\n2;0,45;0;0;0;-0,45;;\n");
    // Standard input closed: a read error, the result file is not read as the input.
    std::filesystem::remove(folder / "ergebnis.csv");
    const ProgramRun noInput = shell("$R -o ergebnis.csv <&-");
    EXPECT_EQ(noInput.status, 2);
    EXPECT_EQ(noInput.err,
              "tarifolux-rechner: Standardeingabe: Lesefehler: kein offener Dateideskriptor "
              "(geschlossen?)\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "ergebnis.csv"));
    // Standard output closed with one listing: said, not lost.
    const ProgramRun noOutput = shell("$R --startpreis 2 >&-");
    EXPECT_EQ(noOutput.status, 2);
    EXPECT_NE(noOutput.err.find("Standardausgabe: Schreibfehler: kein offener Dateideskriptor"),
              std::string::npos)
        << noOutput.err;
}

class RechnerOutputFile : public ::testing::Test {
protected:
    // Only the input and the result file may be left in the folder.
    std::vector<std::string> leftOver() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryFolder folder;
};

TEST_F(RechnerOutputFile, ReplacesTheTargetWhenTheRunGoesThrough) {
    writeFile(folder / "liste.csv", "Startpreis\n2\nx\n");
    writeFile(folder / "ergebnis.csv", "ALT\n");
    std::filesystem::permissions(folder / "ergebnis.csv", std::filesystem::perms(0640));
    const ProgramRun run = runProgram(kProgram, {"liste.csv", "-o", "ergebnis.csv"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readFile(folder / "ergebnis.csv"), "Startpreis;" + kAppended +
                                                     "\n2;0,45;0;0;0;-0,45;;\nx;0;0;0;0;;" +
                                                     wrongIn("Startpreis", "x") + ";\n");
    if (!kWindowsProgram) {  // Windows keeps attributes and access lists, not modes
        EXPECT_EQ(std::filesystem::status(folder / "ergebnis.csv").permissions(),
                  std::filesystem::perms(0640));
    }
    EXPECT_EQ(leftOver(), (std::vector<std::string>{"ergebnis.csv", "liste.csv"}));

    // A run with unreadable listings still writes every line.
    writeFile(folder / "liste.csv", "Startpreis;Galerie\n2;vielleicht\n");
    const ProgramRun bad =
        runProgram(kProgram, {"--ausgabe=ergebnis.csv", "liste.csv"}, folder.path());
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(readFile(folder / "ergebnis.csv").find("2;vielleicht;;;;;;Spalte"),
              std::string::npos);
}

TEST_F(RechnerOutputFile, LeavesTheTargetUntouchedWhenTheRunFails) {
    const std::vector<std::pair<const char*, std::string>> failing{
        {"unclosed quote", "Startpreis\n1\n\"2\n"},
        {"empty file", ""},
        {"a column twice", "Bilder;BILDER\nx;y\n"},
        {"a header that names no column read", "Name;Adresse\nx;y\n"},
    };
    for (const auto& [name, input] : failing) {
        SCOPED_TRACE(name);
        writeFile(folder / "liste.csv", input);
        writeFile(folder / "ergebnis.csv", "ALT\n");
        const ProgramRun run =
            runProgram(kProgram, {"liste.csv", "-o", "ergebnis.csv"}, folder.path());
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(readFile(folder / "ergebnis.csv"), "ALT\n");
        EXPECT_EQ(leftOver(), (std::vector<std::string>{"ergebnis.csv", "liste.csv"}));
        EXPECT_NE(run.err.find("ergebnis.csv: bleibt unverändert.\n"), std::string::npos)
            << run.err;
        // A file that was not there is not said to stay as it was; it stays away.
        const ProgramRun toNew = runProgram(kProgram, {"liste.csv", "-o", "neu.csv"}, folder.path());
        EXPECT_EQ(toNew.status, run.status);
        EXPECT_EQ(toNew.err.find("neu.csv"), std::string::npos) << toNew.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "neu.csv"));
    }
    const ProgramRun missing =
        runProgram(kProgram, {"fehlt.csv", "-o", "ergebnis.csv"}, folder.path());
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(readFile(folder / "ergebnis.csv"), "ALT\n");

    const ProgramRun noFolder =
        runProgram(kProgram, {"liste.csv", "-o", "kein/ergebnis.csv"}, folder.path());
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_NE(noFolder.err.find("kein/ergebnis.csv: kann nicht geschrieben werden"),
              std::string::npos)
        << noFolder.err;
}

TEST_F(RechnerOutputFile, NeverFollowsALinkPlantedBesideTheTarget) {
    // Whatever name the temporary file might get, it is created anew: a
    // planted link is neither followed nor replaced.
    writeFile(folder / "liste.csv", "Startpreis\n2\n");
    writeFile(folder / "geheim", "GEHEIM\n");
    for (const char* suffix : {"XXXXXX", "tmp", "000000"}) {
        std::filesystem::create_symlink(folder / "geheim",
                                        folder / (std::string(".ergebnis.csv.") + suffix));
    }
    const ProgramRun run = runProgram(kProgram, {"liste.csv", "-o", "ergebnis.csv"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(folder / "geheim"), "GEHEIM\n");
    EXPECT_NE(readFile(folder / "ergebnis.csv").find("2;0,45"), std::string::npos);
}

// -o on what a folder may hold besides regular files: each case makes its
// node or link in a folder of its own, runs the program with
// "-o ergebnis.csv" over a small file and looks at what is there afterwards.
struct TargetCase {
    const char* name;
    // Makes the target; false when this system does not let the test make it.
    std::function<bool(const std::filesystem::path& folder)> make;
    int status;
    std::vector<std::string> errors;  // pieces standard error must hold
    std::function<void(const std::filesystem::path& folder, const ProgramRun& run)> check;
};

const std::string kInput = "Startpreis\n2\n";
const std::string kResult = "Startpreis;" + kAppended + "\n2;0,45;0;0;0;-0,45;;\n";

bool makeNode(const std::filesystem::path& path, mode_t type, unsigned major, unsigned minor) {
    return ::mknod(path.c_str(), type | 0666, makedev(major, minor)) == 0;
}

struct stat lstatOf(const std::filesystem::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// A FIFO held open at both ends by the test, so the program's open does not
// wait for a reader and whatever it writes can be read back afterwards.
int gFifo = -1;

// A socket bound to a name in the folder, open while the program runs.
int gSocket = -1;

void writeOld(const std::filesystem::path& file) {
    writeFile(file, "ALT\n");
}

std::vector<TargetCase> targetCases() {
    namespace fs = std::filesystem;
    return {
        {"a regular file is replaced, keeping mode, owner and group",
         [](const fs::path& f) {
             writeOld(f / "ergebnis.csv");
             fs::permissions(f / "ergebnis.csv", fs::perms(0640));
             if (::geteuid() == 0) {
                 EXPECT_EQ(::chown((f / "ergebnis.csv").c_str(), 4321, 4322), 0);
             }
             return true;
         },
         0,
         {},
         [](const fs::path& f, const ProgramRun&) {
             EXPECT_EQ(readFile(f / "ergebnis.csv"), kResult);
             const struct stat st = lstatOf(f / "ergebnis.csv");
             EXPECT_TRUE(S_ISREG(st.st_mode));
             EXPECT_EQ(st.st_mode & 07777, 0640u);
             if (::geteuid() == 0) {
                 EXPECT_EQ(st.st_uid, 4321u);
                 EXPECT_EQ(st.st_gid, 4322u);
             }
         }},
        {"a symbolic link stays a link; the file it points to is replaced in its own folder",
         [](const fs::path& f) {
             fs::create_directory(f / "echt");
             writeOld(f / "echt" / "ziel.csv");
             fs::permissions(f / "echt" / "ziel.csv", fs::perms(0604));
             fs::create_symlink("zwischen", f / "ergebnis.csv");
             fs::create_symlink("echt/ziel.csv", f / "zwischen");
             return true;
         },
         0,
         {},
         [](const fs::path& f, const ProgramRun&) {
             EXPECT_TRUE(fs::is_symlink(f / "ergebnis.csv"));
             EXPECT_EQ(fs::read_symlink(f / "ergebnis.csv"), "zwischen");
             EXPECT_TRUE(fs::is_symlink(f / "zwischen"));
             EXPECT_EQ(readFile(f / "echt" / "ziel.csv"), kResult);
             EXPECT_EQ(lstatOf(f / "echt" / "ziel.csv").st_mode & 07777, 0604u);
             EXPECT_EQ(std::distance(fs::directory_iterator(f / "echt"), {}), 1);
         }},
        {"a link that points to nothing is an error and stays as it is",
         [](const fs::path& f) {
             fs::create_symlink("fehlt.csv", f / "ergebnis.csv");
             return true;
         },
         2,
         {"ergebnis.csv: kann nicht geschrieben werden: Die symbolische Verknüpfung zeigt auf "
          "nichts."},
         [](const fs::path& f, const ProgramRun&) {
             EXPECT_TRUE(fs::is_symlink(f / "ergebnis.csv"));
             EXPECT_FALSE(fs::exists(f / "fehlt.csv"));
         }},
        {"a FIFO is written into, never replaced",
         [](const fs::path& f) {
             if (::mkfifo((f / "ergebnis.csv").c_str(), 0644) != 0) {
                 return false;
             }
             gFifo = ::open((f / "ergebnis.csv").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
             return gFifo >= 0;
         },
         0,
         {},
         [](const fs::path& f, const ProgramRun&) {
             EXPECT_TRUE(S_ISFIFO(lstatOf(f / "ergebnis.csv").st_mode));
             std::string got;
             char buffer[4096];
             for (ssize_t n; (n = ::read(gFifo, buffer, sizeof buffer)) > 0;) {
                 got.append(buffer, static_cast<std::size_t>(n));
             }
             ::close(gFifo);
             gFifo = -1;
             EXPECT_EQ(got, kResult);
         }},
        {"a character device is written into, never replaced",
         [](const fs::path& f) { return makeNode(f / "ergebnis.csv", S_IFCHR, 1, 3); },
         0,
         {},
         [](const fs::path& f, const ProgramRun& run) {
             const struct stat st = lstatOf(f / "ergebnis.csv");
             EXPECT_TRUE(S_ISCHR(st.st_mode));
             EXPECT_EQ(st.st_rdev, makedev(1, 3));
             EXPECT_EQ(run.out, "");
         }},
        {"a device that cannot take the result is an error, and stays",
         [](const fs::path& f) { return makeNode(f / "ergebnis.csv", S_IFCHR, 1, 7); },
         2,
         {"ergebnis.csv: Schreibfehler: kein Platz mehr auf dem Datenträger"},
         [](const fs::path& f, const ProgramRun&) {
             const struct stat st = lstatOf(f / "ergebnis.csv");
             EXPECT_TRUE(S_ISCHR(st.st_mode));
             EXPECT_EQ(st.st_rdev, makedev(1, 7));
         }},
        {"a link to a device: written into, link and device stay",
         [](const fs::path& f) {
             fs::create_symlink("nichts", f / "ergebnis.csv");
             return makeNode(f / "nichts", S_IFCHR, 1, 3);
         },
         0,
         {},
         [](const fs::path& f, const ProgramRun&) {
             EXPECT_TRUE(fs::is_symlink(f / "ergebnis.csv"));
             EXPECT_TRUE(S_ISCHR(lstatOf(f / "nichts").st_mode));
         }},
        {"a socket is refused, never replaced",
         [](const fs::path& f) {
             gSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = (f / "ergebnis.csv").string();
             if (gSocket < 0 || path.size() >= sizeof address.sun_path) {
                 return false;
             }
             std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
             return ::bind(gSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         },
         2,
         {"ergebnis.csv: kann nicht geschrieben werden: kein Gerät oder keine Gegenstelle "
          "dahinter"},
         [](const fs::path& f, const ProgramRun&) {
             EXPECT_TRUE(S_ISSOCK(lstatOf(f / "ergebnis.csv").st_mode));
             ::close(gSocket);
             gSocket = -1;
         }},
        {"a folder is refused",
         [](const fs::path& f) { return fs::create_directory(f / "ergebnis.csv"); },
         2,
         {"ergebnis.csv: kann nicht geschrieben werden: ist ein Ordner"},
         [](const fs::path& f, const ProgramRun&) {
             EXPECT_TRUE(fs::is_directory(f / "ergebnis.csv"));
         }},
        {"a file with another hard link is replaced, and the other name is said to keep the old",
         [](const fs::path& f) {
             writeOld(f / "ergebnis.csv");
             fs::create_hard_link(f / "ergebnis.csv", f / "zweiter-name.csv");
             return true;
         },
         0,
         {"ergebnis.csv: Die Datei hatte weitere harte Verknüpfungen"},
         [](const fs::path& f, const ProgramRun&) {
             EXPECT_EQ(readFile(f / "ergebnis.csv"), kResult);
             EXPECT_EQ(readFile(f / "zweiter-name.csv"), "ALT\n");
         }},
    };
}

TEST(RechnerOutputTargets, StandardOutputByNameIsWrittenWhereItStands) {
    TARIFOLUX_LINUX_ONLY("/proc/self/fd and /dev/fd are Linux names");
    // Standard output opened for appending: what the file held stays. (The
    // names used here cannot be replaced even by a program that tried; the
    // same holds for /dev/stdout, which no test touches.)
    for (const char* name : {"/proc/self/fd/1", "/dev/fd/1"}) {
        SCOPED_TRACE(name);
        TemporaryFolder folder;
        writeFile(folder / "liste.csv", kInput);
        writeFile(folder / "alles.csv", "ALT\n");
        const ProgramRun run = runProgram(
            "/bin/sh", {"-c", "'" + kProgram + "' liste.csv -o " + name + " >> alles.csv"},
            folder.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(folder / "alles.csv"), "ALT\n" + kResult);
        EXPECT_TRUE(S_ISREG(lstatOf(folder / "alles.csv").st_mode));
    }
}

TEST(RechnerOutputTargets, EachTargetIsWrittenAsItsKindAsks) {
    TARIFOLUX_LINUX_ONLY("symbolic links, FIFOs, device nodes and sockets made with Linux calls");
    namespace fs = std::filesystem;
    for (const TargetCase& c : targetCases()) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        writeFile(folder / "liste.csv", kInput);
        if (!c.make(folder.path())) {
            std::printf("not made here, left out: %s (%s)\n", c.name, std::strerror(errno));
            continue;
        }
        const ProgramRun run =
            runProgram(kProgram, {"liste.csv", "-o", "ergebnis.csv"}, folder.path());
        EXPECT_EQ(run.status, c.status) << run.err;
        for (const std::string& piece : c.errors) {
            EXPECT_NE(run.err.find(piece), std::string::npos) << run.err;
        }
        if (c.status == 0 && c.errors.empty()) {
            EXPECT_EQ(run.err.find("ergebnis.csv"), std::string::npos) << run.err;
        }
        try {
            c.check(folder.path(), run);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        // No replacing file is left anywhere.
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            EXPECT_FALSE(entry.path().filename().string().starts_with(".ergebnis.csv."))
                << entry.path();
            EXPECT_FALSE(entry.path().filename().string().starts_with(".ziel.csv."))
                << entry.path();
        }
    }
}

// Names with umlauts, read and replaced; the null device takes the result
// and is never replaced; a folder is refused and left as it was. Linux's
// names and Windows' own.
TEST(RechnerOutputTargets, UmlautNamesNullDeviceAndFolder) {
    TemporaryFolder folder;
    writeFile(folder / "Bücher für Österreich.csv", kInput);
    writeFile(folder / "Ergebnis ß.csv", "ALT\n");
    const ProgramRun umlauts = runProgram(
        kProgram, {"Bücher für Österreich.csv", "-o", "Ergebnis ß.csv"}, folder.path());
    EXPECT_EQ(umlauts.status, 0) << umlauts.err;
    EXPECT_EQ(readFile(folder / "Ergebnis ß.csv"), kResult);

    const ProgramRun missing = runProgram(kProgram, {"Grüße.csv"}, folder.path());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("tarifolux-rechner: Grüße.csv: kann nicht gelesen werden: Datei "
                               "oder Ordner nicht gefunden\n"),
              std::string::npos)
        << missing.err;

    const std::vector<std::string> nullDevices =
        kWindowsProgram ? std::vector<std::string>{"NUL", "nul"}
                        : std::vector<std::string>{"/dev/null"};
    for (const std::string& device : nullDevices) {
        SCOPED_TRACE(device);
        const ProgramRun run =
            runProgram(kProgram, {"Bücher für Österreich.csv", "-o", device}, folder.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
    }

    std::filesystem::create_directory(folder / "Ordner ä");
    const ProgramRun intoFolder =
        runProgram(kProgram, {"Bücher für Österreich.csv", "-o", "Ordner ä"}, folder.path());
    EXPECT_EQ(intoFolder.status, 2);
    EXPECT_NE(intoFolder.err.find("tarifolux-rechner: Ordner ä: kann nicht geschrieben werden: "
                                  "ist ein Ordner\n"),
              std::string::npos)
        << intoFolder.err;
    EXPECT_TRUE(std::filesystem::is_empty(folder / "Ordner ä"));

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Bücher für Österreich.csv", "Ergebnis ß.csv",
                                               "Ordner ä"}));
}

// The program as it runs where the file system has no files without a name,
// and as it runs here: the shell words that start it.
struct FileSystemCase {
    const char* name;
    std::string program;
};

std::vector<FileSystemCase> fileSystems() {
    return {
        {"files without a name", "'" + kProgram + "'"},
        // AddressSanitizer, where the program is built with it, would want
        // its own library first; its other options stay.
        {"named replacing files",
         "env LD_PRELOAD='" + std::string(TARIFOLUX_NO_TMPFILE) +
             "' ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" '" + kProgram + "'"},
    };
}

TEST_F(RechnerOutputFile, ASignalLeavesTheTargetAndNothingElse) {
    TARIFOLUX_LINUX_ONLY("POSIX signals; Windows has console control events instead");
    // The input is a FIFO that the shell keeps open, so the run waits in the
    // middle of its input, its replacing file made (the program holds a file
    // of this folder open: without a name, or a hidden one), until the
    // signal comes. Should the signal not end it, the input is closed after
    // at most 5 s and the run ends by itself, with status 0. Job control
    // (set -m) leaves the background job's SIGINT as it is, not ignored; no
    // core is dumped into the folder.
    for (const FileSystemCase& system : fileSystems()) {
        std::vector<std::string> signals{"TERM", "INT",  "HUP",    "QUIT", "USR1", "USR2",
                                         "ALRM", "VTALRM", "PROF", "XCPU", "RTMIN+3"};
        if (system.name == fileSystems()[0].name) {
            signals.push_back("KILL");  // only a file without a name survives nothing
        }
        for (const std::string& signal : signals) {
            SCOPED_TRACE(std::string(system.name) + ", SIG" + signal);
            writeFile(folder / "ergebnis.csv", "ALT\n");
            const std::string script =
                "set -m; ulimit -c 0; mkfifo eingabe && { " + system.program +
                " eingabe -o ergebnis.csv & } && "
                "pid=$! && exec 3>eingabe && printf 'Startpreis\\n2\\n' >&3 && "
                "for i in $(seq 400); do ls -l /proc/$pid/fd 2>/dev/null | grep -q \"$PWD/[.#]\" "
                "&& break; sleep 0.05; done && kill -" +
                signal +
                " $pid; "
                "for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done; "
                "exec 3>&-; wait $pid; echo $?; rm eingabe";
            const ProgramRun run = runProgram("/bin/bash", {"-c", script}, folder.path());
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(run.out, "0\n") << "the run was not ended by the signal";
            EXPECT_EQ(readFile(folder / "ergebnis.csv"), "ALT\n");
            EXPECT_EQ(leftOver(), (std::vector<std::string>{"ergebnis.csv"}));
            for (const std::string& name : leftOver()) {
                if (name != "ergebnis.csv") {
                    std::filesystem::remove(folder / name);  // not to blame on the next case
                }
            }
        }
    }
}

TEST_F(RechnerOutputFile, AFileSizeLimitIsAWriteErrorInGerman) {
    TARIFOLUX_LINUX_ONLY("ulimit -f and SIGXFSZ are POSIX");
    // ulimit -f counts blocks of 1024 bytes; the result is larger than 8 KiB.
    std::string input = "Titel;Startpreis\n";
    for (int i = 0; i < 1000; ++i) {
        input += "Uhr;12,50\n";
    }
    writeFile(folder / "liste.csv", input);
    for (const FileSystemCase& system : fileSystems()) {
        SCOPED_TRACE(system.name);
        writeFile(folder / "ergebnis.csv", "ALT\n");
        const ProgramRun replaced = runProgram(
            "/bin/bash", {"-c", "(ulimit -f 8; " + system.program + " liste.csv -o ergebnis.csv)"},
            folder.path());
        EXPECT_EQ(replaced.status, 2) << replaced.err;
        EXPECT_NE(replaced.err.find("tarifolux-rechner: ergebnis.csv: Schreibfehler: Datei zu "
                                    "groß\n"),
                  std::string::npos)
            << replaced.err;
        EXPECT_EQ(readFile(folder / "ergebnis.csv"), "ALT\n");
        EXPECT_EQ(leftOver(), (std::vector<std::string>{"ergebnis.csv", "liste.csv"}));
    }
    const ProgramRun redirected = runProgram(
        "/bin/bash", {"-c", "(ulimit -f 8; '" + kProgram + "' liste.csv > ergebnis.csv)"},
        folder.path());
    EXPECT_EQ(redirected.status, 2) << redirected.err;
    EXPECT_NE(redirected.err.find("tarifolux-rechner: Standardausgabe: Schreibfehler: Datei zu "
                                  "groß\n"),
              std::string::npos)
        << redirected.err;
}

TEST_F(RechnerOutputFile, ATargetNameNearTheLimitIsReplaced) {
    TARIFOLUX_LINUX_ONLY("names of 248 to 255 bytes in a Linux folder; Windows counts its limit in UTF-16 characters of the whole path");
    writeFile(folder / "liste.csv", "Startpreis\n2\n");
    for (const FileSystemCase& system : fileSystems()) {
        for (std::size_t length : {248u, 250u, 255u}) {
            SCOPED_TRACE(std::string(system.name) + ", " + std::to_string(length) + " bytes");
            const std::string name = std::string(length - 4, 'a') + ".csv";
            writeFile(folder / name, "ALT\n");
            const ProgramRun run = runProgram(
                "/bin/sh", {"-c", system.program + " liste.csv -o " + name}, folder.path());
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(readFile(folder / name), kResult);
            EXPECT_EQ(leftOver(), (std::vector<std::string>{name, "liste.csv"}));
            std::filesystem::remove(folder / name);
        }
    }
}

TEST_F(RechnerOutputFile, AFolderThatMayNotBeWrittenIntoIsBlamed) {
    TARIFOLUX_LINUX_ONLY("Linux modes and another user, which Wine does not map to access lists");
    // A file anyone may write into, in a folder only its owner may: run as
    // another user where the test runs as root, who may write anywhere.
    namespace fs = std::filesystem;
    fs::permissions(folder.path(), fs::perms(0755));
    writeFile(folder / "liste.csv", "Startpreis\n2\n");
    fs::create_directory(folder / "ordner");
    writeFile(folder / "ordner" / "ergebnis.csv", "ALT\n");
    fs::permissions(folder / "ordner" / "ergebnis.csv", fs::perms(0666));
    fs::permissions(folder / "ordner", fs::perms(0555));
    const std::string asAnother =
        ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    for (const FileSystemCase& system : fileSystems()) {
        SCOPED_TRACE(system.name);
        const ProgramRun run = runProgram(
            "/bin/sh", {"-c", asAnother + system.program + " liste.csv -o ordner/ergebnis.csv"},
            folder.path());
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.err,
                  "tarifolux-rechner: ordner/ergebnis.csv: kann nicht ersetzt werden: In den Ordner "
                  "der Datei darf nicht geschrieben werden (keine Berechtigung), und dort entsteht "
                  "das Ergebnis, bis es an die Stelle der Datei tritt. Die Datei selbst ist "
                  "beschreibbar: Eine Umleitung der Standardausgabe (> DATEI oder >> DATEI) "
                  "schreibt in sie hinein.\n");
        EXPECT_EQ(readFile(folder / "ordner" / "ergebnis.csv"), "ALT\n");
    }
    fs::permissions(folder / "ordner", fs::perms(0755));
}

TEST_F(RechnerOutputFile, TheFolderIsOnDiskAfterTheRename) {
    TARIFOLUX_LINUX_ONLY("strace sees Linux system calls; Windows writes through with MoveFileExW");
    // The system calls as strace sees them, descriptors with their paths: the
    // result's rename, then an fsync of the folder.
    writeFile(folder / "liste.csv", "Startpreis\n2\n");
    writeFile(folder / "ergebnis.csv", "ALT\n");
    // LeakSanitizer, where the program is built with it, cannot work under
    // strace; its other options stay.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const ProgramRun run = runProgram(
        "/usr/bin/env",
        {"ASAN_OPTIONS=" + std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0",
         "/usr/bin/strace", "-y", "-o", "calls", "-e", "trace=rename,renameat,renameat2,fsync",
         kProgram, "liste.csv", "-o", "ergebnis.csv"},
        folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string calls = readFile(folder / "calls");
    const auto rename = calls.find("ergebnis.csv\") = 0");
    ASSERT_NE(rename, std::string::npos) << calls;
    // The line after the rename: fsync of a descriptor that is the folder.
    const auto next = calls.find('\n', rename) + 1;
    const std::string after = calls.substr(next, calls.find('\n', next) - next);
    EXPECT_TRUE(after.starts_with("fsync(")) << calls;
    EXPECT_NE(after.find("<" + folder.path().string() + ">)"), std::string::npos) << calls;
    EXPECT_TRUE(after.ends_with("= 0")) << calls;
}

struct SingleCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string output;
    int status;
    std::string error = {};  // a line standard error must hold
};

// Runs each case in the folder; wrong use points to the help.
void expectSingleListings(const std::vector<SingleCase>& cases, const TemporaryFolder& folder) {
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runProgram(kProgram, c.arguments, folder.path());
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.status, c.status);
        if (!c.error.empty()) {
            EXPECT_NE(run.err.find("tarifolux-rechner: " + c.error + "\n"), std::string::npos)
                << run.err;
        }
        if (c.status == 2) {
            EXPECT_NE(run.err.find("tarifolux-rechner --help"), std::string::npos) << run.err;
        }
    }
}

TEST(RechnerSingleListing, PrintsTheResultsInTheWindowsWords) {
    const std::vector<SingleCase> cases{
        {"the example",
         {"--startpreis", "12,50", "--hoechstgebot", "80", "--versand", " Päckchen = 4,30",
          "--galerie"},
         "Einst.gebühren=1,55\nebay - Provision=3,7\nSumme=4,3\nSoll-Überweisung=84,3\n"
         "Erlös=74,75\n",
         0},
        {"attached values, sums selected",
         {"--startpreis=2", "--versand= Maxibrief = 2,20", "--plus-einstellgebuehren",
          "--plus-provision", "--hoechstgebot=40"},
         "Einst.gebühren=0,45\nebay - Provision=2\nSumme=4,65\nSoll-Überweisung=44,65\n"
         "Erlös=40\n",
         0},
        {"a box",
         {"--startpreis", "0,5", "--fettdruck"},
         "Einst.gebühren=1\nebay - Provision=0\nSumme=0\nSoll-Überweisung=0\nErlös=\n"
         "Meldung=mindestens 1 Euro eingeben\n",
         0},
        {"two boxes",
         {"--startpreis", "0", "--sofortkauf", "1 000"},
         "Einst.gebühren=0\nebay - Provision=0\nSumme=0\nSoll-Überweisung=0\nErlös=\n"
         "Meldung=mindestens 1 Euro eingeben / mindestens ein Zeichen ist falsch: Sofortkauf "
         "„1 000“\n",
         0},
        {"every other box",
         {"--zwei-kategorien", "--kategorie-top-angebote", "--highlight", "--top-galerie",
          "--top-angebote", "--startzeitplanung", "--bilder", "Diashow"},
         "Einst.gebühren=147,35\nebay - Provision=0\nSumme=0\nSoll-Überweisung=0\n"
         "Erlös=-147,35\n",
         0},
        {"every value on its line: a line break in an echoed text is shown",
         {"--versand", "Abholung\nErlös=neun\t\r"},
         "Einst.gebühren=0,25\nebay - Provision=0\nSumme=0\nSoll-Überweisung=0\nErlös=-0,25\n"
         "Meldung=Versand „Abholung<U+000A>Erlös=neun<U+0009><U+000D>“ ist kein Betrag, mit 0 "
         "gerechnet\n",
         0},
        {"a picture text that is no item of the list: 0, and a note",
         {"--bilder", "5 Bilder", "--versand", "Porto = 3,5 Euro"},
         "Einst.gebühren=0,25\nebay - Provision=0\nSumme=0\nSoll-Überweisung=0\nErlös=\n"
         "Meldung=mindestens ein Zeichen ist falsch: Versand „Porto = 3,5 Euro“ / Bilder "
         "„5 Bilder“ ist kein Eintrag der Liste, mit 0 gerechnet\n",
         0},
        {"a text longer than its entry takes is refused, not cut",
         {"--hoechstgebot", "1000000000", "--sofortkauf=12345,67"},
         "Einst.gebühren=\nebay - Provision=\nSumme=\nSoll-Überweisung=\nErlös=\n"
         "Meldung=Spalte „Höchstgebot“: „1000000000“ hat 10 Zeichen, das Feld des Fensters nimmt "
         "höchstens 6. / Spalte „Sofortkauf“: „12345,67“ hat 8 Zeichen, das Feld des Fensters "
         "nimmt höchstens 6.\n",
         1},
        {"texts the window takes as 0 without a word get a note",
         {"--hoechstgebot", "12,5,5", "--sofortkauf", "1,,5", "--versand", "Abholung"},
         "Einst.gebühren=0,25\nebay - Provision=0\nSumme=0\nSoll-Überweisung=0\nErlös=-0,25\n"
         "Meldung=Sofortkauf „1,,5“ ist kein Betrag, mit 0 gerechnet / Höchstgebot „12,5,5“ ist "
         "kein Betrag, mit 0 gerechnet / Versand „Abholung“ ist kein Betrag, mit 0 gerechnet\n",
         0},
        {"a text that starts with -- given attached on purpose",
         {"--versand=--galerie"},
         "Einst.gebühren=0,25\nebay - Provision=0\nSumme=0\nSoll-Überweisung=0\nErlös=-0,25\n"
         "Meldung=Versand „--galerie“ ist kein Betrag, mit 0 gerechnet\n",
         0},
        {"a forgotten value: the next word is an option",
         {"--versand", "--galerie"},
         "",
         2,
         "Nach --versand fehlt der Wert: --galerie ist eine Option. Ein Wert, der mit -- beginnt, "
         "wird angehängt: --versand=--galerie."},
        {"-o without its name before an option",
         {"liste.csv", "-o", "--kodierung=utf-8"},
         "",
         2,
         "Nach -o fehlt der Wert: --kodierung=utf-8 ist eine Option. Ein Wert, der mit -- "
         "beginnt, wird angehängt: --ausgabe=--kodierung=utf-8."},
        {"an option twice",
         {"--startpreis", "5", "--startpreis=50"},
         "",
         2,
         "Die Option --startpreis ist mehr als einmal angegeben."},
        {"a box twice", {"--galerie", "--galerie"}, "", 2,
         "Die Option --galerie ist mehr als einmal angegeben."},
        {"-o twice, in either spelling",
         {"liste.csv", "-o", "a.csv", "--ausgabe=b.csv"},
         "",
         2,
         "Die Option --ausgabe ist mehr als einmal angegeben."},
        {"-- ends the options: what follows is a file",
         {"--", "--startpreis"},
         "Startpreis;" + kAppended + "\n2;0,45;0;0;0;-0,45;;\n",
         0},
        {"an encoding with a listing", {"--kodierung", "utf-8", "--startpreis", "1"}, "", 2,
         "Ein einzelnes Angebot oder eine Datei, nicht beides."},
        {"an unknown encoding", {"--kodierung", "latin1"}, "", 2,
         "Unbekannte Kodierung „latin1“: utf-8, windows-1252 oder utf-16."},
        {"a flag with a value", {"--galerie=ja"}, "", 2},
        {"an option without its text", {"--startpreis"}, "", 2},
        {"an unknown option", {"--startpries", "1"}, "", 2},
        {"a listing and a file", {"--startpreis", "1", "liste.csv"}, "", 2},
        {"two files", {"a.csv", "b.csv"}, "", 2},
    };
    TemporaryFolder folder;
    writeFile(folder / "--startpreis", "Startpreis\n2\n");
    expectSingleListings(cases, folder);
}

TEST(RechnerHelp, NamesEveryOptionAndColumn) {
    TemporaryFolder folder;
    const ProgramRun run = runProgram(kProgram, {"--help"}, folder.path());
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--startpreis", "--sofortkauf", "--bilder", "--hoechstgebot", "--versand",
          "--zwei-kategorien", "--fettdruck", "--kategorie-top-angebote", "--highlight",
          "--galerie", "--top-galerie", "--top-angebote", "--startzeitplanung",
          "--plus-einstellgebuehren", "--plus-provision", "-o, --ausgabe", "--help", "--version"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    for (const batch::Column& column : batch::readColumns()) {
        EXPECT_NE(run.out.find(column.name), std::string::npos) << column.name;
        EXPECT_NE(run.out.find(column.option), std::string::npos) << column.option;
    }
    for (const batch::ResultColumn& column : batch::resultColumns()) {
        EXPECT_NE(run.out.find(column.name), std::string::npos) << column.name;
    }
    const ProgramRun version = runProgram(kProgram, {"--version"}, folder.path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tarifolux-rechner " + std::string(kVersion) + "\n");
}

// --- The smallest bid for a target Erlös ---

TEST(RechnerTargets, TheColumnGetsTheSmallestBid) {
    const std::vector<FileCase> cases{
        {"targets beside the listing's own highest bid",
         "Titel;Startpreis;Galerie;Höchstgebot; ziel-erlös \n"
         "a;12,50;x;80;50\nb;12,50;x;80;\nc;12,50;x;80; 0 \nd;12,50;x;80;-5\n"
         "e;12,50;x;80;viel\nf;12,50;x;80;1000000\ng;0,5;x;80;10\nh;12,50;x;12x;50\n"
         "i;12,50;x;80;50,001\n",
         "Titel;Startpreis;Galerie;Höchstgebot; ziel-erlös ;" + kAppended +
             "\na;12,50;x;80;50;1,55;3,7;0;80;74,75;;54,22\n"
             "b;12,50;x;80;;1,55;3,7;0;80;74,75;;\n"
             "c;12,50;x;80; 0 ;1,55;3,7;0;80;74,75;;1,63\n"
             "d;12,50;x;80;-5;1,55;3,7;0;80;74,75;;0\n"
             "e;12,50;x;80;viel;1,55;3,7;0;80;74,75;Ziel-Erlös „viel“ ist kein Betrag (z. B. 50 "
             "oder 12,50).;\n"
             "f;12,50;x;80;1000000;1,55;3,7;0;80;74,75;Kein Höchstgebot bis 999999 bringt einen "
             "Erlös von mindestens 1000000.;\n"
             "g;0,5;x;80;10;0,75;3,7;0;80;;" +
             kUnderOneEuro + " / Kein Mindestgebot für den Ziel-Erlös 10: Das Angebot bringt " +
             "bei jedem Höchstgebot die Meldung „" + kUnderOneEuro + "“.;\n" +
             "h;12,50;x;12x;50;1,55;0;0;0;;" + wrongIn("Höchstgebot", "12x") + ";54,22\n" +
             "i;12,50;x;80;50,001;1,55;3,7;0;80;74,75;;54,23\n",
         0,
         {"gelesene Spalten: „Startpreis“, „Galerie“, „Höchstgebot“, „Ziel-Erlös“"}},
        {"the plus boxes and shipping count",
         "Startpreis;Galerie;plus Einstellgebühren;plus Provision;Versand;Ziel-Erlös\n"
         "12,50;x;;;;50\n12,50;x;x;;;50\n12,50;x;;x;;50\n12,50;x;x;x;;50\n"
         "12,50;x;;; Päckchen = 4,30;50\n12,50;x;x;x; Päckchen = 4,30;50\n",
         "Startpreis;Galerie;plus Einstellgebühren;plus Provision;Versand;Ziel-Erlös;" + kAppended +
             "\n12,50;x;;;;50;1,55;0;0;0;-1,55;;54,22\n"
             "12,50;x;x;;;50;1,55;0;1,55;1,55;0;;52,6\n"
             "12,50;x;;x;;50;1,55;0;0;0;-1,55;;51,55\n"
             "12,50;x;x;x;;50;1,55;0;1,55;1,55;0;;50\n"
             "12,50;x;;; Päckchen = 4,30;50;1,55;0;4,3;4,3;-1,55;;54,22\n"
             "12,50;x;x;x; Päckchen = 4,30;50;1,55;0;5,85;5,85;0;;50\n",
         0},
        {"the target column twice",
         "Ziel-Erlös;ZIEL-ERLÖS\n1;2\n",
         "",
         2,
         {"Die Spalte „Ziel-Erlös“ steht zweimal in der Kopfzeile."}},
    };
    TemporaryFolder folder;
    expectFileRuns(cases, folder);
}

TEST(RechnerTargets, OneListingPrintsTheBidAndItsResults) {
    const std::vector<SingleCase> cases{
        {"the example",
         {"--startpreis", "12,50", "--galerie", "--ziel-erloes", "50"},
         "Mindestgebot=54,22\nEinst.gebühren=1,55\nebay - Provision=2,6688\nSumme=0\n"
         "Soll-Überweisung=54,22\nErlös=50\n",
         0},
        {"one cent less than the example's bid leaves less",
         {"--startpreis", "12,50", "--galerie", "--hoechstgebot", "54,21"},
         "Einst.gebühren=1,55\nebay - Provision=2,6684\nSumme=0\nSoll-Überweisung=54,21\n"
         "Erlös=49,99\n",
         0},
        {"both plus boxes, attached value",
         {"--startpreis=12,50", "--galerie", "--plus-einstellgebuehren", "--plus-provision",
          "--ziel-erloes=50"},
         "Mindestgebot=50\nEinst.gebühren=1,55\nebay - Provision=2,5\nSumme=4,05\n"
         "Soll-Überweisung=54,05\nErlös=50\n",
         0},
        {"a bid under 1 euro, before the commission begins",
         {"--ziel-erloes", "0,7"},
         "Mindestgebot=0,95\nEinst.gebühren=0,25\nebay - Provision=0\nSumme=0\n"
         "Soll-Überweisung=0,95\nErlös=0,7\n",
         0},
        {"out of reach",
         {"--ziel-erloes", "1000000"},
         "Mindestgebot=\nMeldung=Kein Höchstgebot bis 999999 bringt einen Erlös von mindestens "
         "1000000.\n",
         0},
        {"a box at every bid",
         {"--startpreis", "0", "--ziel-erloes", "5"},
         "Mindestgebot=\nMeldung=Kein Mindestgebot für den Ziel-Erlös 5: Das Angebot bringt bei "
         "jedem Höchstgebot die Meldung „mindestens 1 Euro eingeben“.\n",
         0},
        {"with a highest bid", {"--hoechstgebot", "80", "--ziel-erloes", "50"}, "", 2},
        {"with a highest bid after it", {"--ziel-erloes", "50", "--hoechstgebot=80"}, "", 2},
        {"no amount", {"--ziel-erloes", "fünfzig"}, "", 2},
        {"no value", {"--ziel-erloes"}, "", 2},
        {"and a file", {"--ziel-erloes", "5", "liste.csv"}, "", 2},
    };
    TemporaryFolder folder;
    expectSingleListings(cases, folder);
    const ProgramRun both =
        runProgram(kProgram, {"--ziel-erloes", "50", "--hoechstgebot", "80"}, folder.path());
    EXPECT_NE(both.err.find("--ziel-erloes und --hoechstgebot schließen einander aus"),
              std::string::npos)
        << both.err;
    const ProgramRun noAmount = runProgram(kProgram, {"--ziel-erloes", "viel"}, folder.path());
    EXPECT_NE(noAmount.err.find("Ziel-Erlös „viel“ ist kein Betrag"), std::string::npos)
        << noAmount.err;

    const ProgramRun help = runProgram(kProgram, {"--help"}, folder.path());
    for (const char* piece : {"--ziel-erloes BETRAG", "Ziel-Erlös", "Mindestgebot"}) {
        EXPECT_NE(help.out.find(piece), std::string::npos) << piece;
    }
}

}  // namespace
}  // namespace tarifolux::testing
