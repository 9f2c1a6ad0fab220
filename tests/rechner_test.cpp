// tarifolux-rechner through the real program: files in, files out, exit
// statuses and what it says on standard error.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/listing_file.hpp"
#include "batch/mindestgebot.hpp"
#include "runtime/version.hpp"
#include "support/run_program.hpp"

namespace tarifolux::testing {
namespace {

const std::string kProgram = TARIFOLUX_RECHNER;

// The appended columns, as the header line of a ';' file ends.
const std::string kAppended =
    "Einst.gebühren;Provision;Summe;Soll-Überweisung;Erlös;Meldung;Mindestgebot";
const std::string kWrongCharacter = "mindestens ein Zeichen ist falsch";
const std::string kUnderOneEuro = "mindestens 1 Euro eingeben";

struct FileCase {
    const char* name;
    std::string input;
    std::string output;  // standard output, exactly
    int status;
    std::vector<std::string> errors = {};  // pieces standard error must hold
};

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
         "Soll-Überweisung\tErlös\tMeldung\tMindestgebot\r\n"
         "12,50\t80\t0,8\t3,7\t0\t80\t75,5\t\t\r\n",
         0},
        {"quotes, line breaks in quotes, quoting only where needed",
         "Titel;Startpreis\n\"Tisch \"\"Eiche\"\"\nmassiv\";12,50\n\"ohne Not\";2\n"
         "\"a\r\nb\";1\n",
         "Titel;Startpreis;" + kAppended +
             "\n\"Tisch \"\"Eiche\"\"\nmassiv\";12,50;0,8;0;0;0;-0,8;;\n"
             "ohne Not;2;0,45;0;0;0;-0,45;;\n\"a\r\nb\";1;0,25;0;0;0;-0,25;;\n",
         0},
        {"missing columns take the window's initial entries",
         "Titel\nUhr\n",
         "Titel;" + kAppended + "\nUhr;0,25;0;0;0;-0,25;;\n",
         0,
         {"gelesene Spalten: keine", "durchgereichte Spalten: „Titel“",
          "fehlende Spalten, mit dem Anfangswert des Fensters: „Startpreis“, „Sofortkauf“"}},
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
         {"Zeile 16: Spalte „Galerie“: „vielleicht“"}},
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
             kWrongCharacter + ";\n12,50;0;8x0; Päckchen = 4,30;0,8;0;0;0;;" + kWrongCharacter +
             ";\n0,5;x;80;;0;0;0;0;;" + kUnderOneEuro + " / " + kWrongCharacter +
             ";\na;0;80;;0;0;0;0;;" + kWrongCharacter + ";\n",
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
             "1;11 Bilder;5;0,25;0;5;5;-0,25;;\n"
             "1;Gratisbild;Porto = 3,5 Euro;0,25;0;0;0;;" +
             kWrongCharacter +
             ";\n1;Gratisbild;Abholung;0,25;0;0;0;-0,25;;\n"
             "1;Gratisbild; Päckchen = 4,30 = 2,2;0,25;0;2,2;2,2;-0,25;;\n",
         0},
        {"amount entries hold no more characters than the window's",
         "Startpreis;Sofortkauf;Höchstgebot\n1;1234567x;1000000x\n",
         "Startpreis;Sofortkauf;Höchstgebot;" + kAppended +
             "\n1;1234567x;1000000x;0,75;2010,5;0;100000;97988,75;;\n",
         0},
        {"bad rows among good ones",
         "Titel;Startpreis;Versand\na;1;zu;viel\nb\nc;2;\n\xFF;1;\nd;1;\xFF\n",
         "Titel;Startpreis;Versand;" + kAppended +
             "\na;1;zu;viel;;;;;;Die Zeile hat 4 Felder statt 3.;\n"
             "b;;;;;;;;Die Zeile hat 1 Feld statt 3.;\n"
             "c;2;;0,45;0;0;0;-0,45;;\n\xFF;1;;0,25;0;0;0;-0,25;;\n"
             "d;1;\xFF;;;;;;Spalte „Versand“: kein gültiger UTF-8-Text.;\n",
         1,
         {"Zeile 2: Die Zeile hat 4 Felder statt 3.", "Zeile 3: Die Zeile hat 1 Feld statt 3.",
          "Zeile 6: Spalte „Versand“"}},
        {"empty lines are passed over; lines are counted across quoted line breaks",
         "Titel;Startpreis\n\n\"zwei\nZeilen\";1\n\nb;1;x\n\n",
         "Titel;Startpreis;" + kAppended +
             "\n\"zwei\nZeilen\";1;0,25;0;0;0;-0,25;;\n"
             "b;1;x;;;;;;Die Zeile hat 3 Felder statt 2.;\n",
         1,
         {"Zeile 6: Die Zeile hat 3 Felder statt 2."}},
        {"unclosed quote at the end",
         "Titel;Startpreis\na;1\n\"b;2\nc;3\n",
         "Titel;Startpreis;" + kAppended + "\na;1;0,25;0;0;0;-0,25;;\n",
         1,
         {"Zeile 3: Ein Feld in Anführungszeichen wird bis zum Ende der Datei nicht geschlossen."}},
        {"last line without its line end", "Startpreis\n2",
         "Startpreis;" + kAppended + "\n2;0,45;0;0;0;-0,45;;\n", 0},
        {"header only", "Titel;Startpreis\r\n", "Titel;Startpreis;" + kAppended + "\r\n", 0},
        {"empty file", "", "", 2, {"Die Datei ist leer"}},
        {"a column twice",
         "Startpreis;startpreis\n1;2\n",
         "",
         2,
         {"Die Spalte „Startpreis“ steht zweimal in der Kopfzeile."}},
    };
    return cases;
}

TEST(RechnerFiles, EachFileGivesItsResults) {
    TemporaryFolder folder;
    for (const FileCase& c : fileCases()) {
        SCOPED_TRACE(c.name);
        writeFile(folder / "liste.csv", c.input);
        const ProgramRun run = runProgram(kProgram, {"liste.csv"}, folder.path());
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.status, c.status) << run.err;
        for (const std::string& piece : c.errors) {
            EXPECT_NE(run.err.find("tarifolux-rechner: liste.csv"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(piece), std::string::npos) << run.err;
        }
        // The same from standard input.
        const ProgramRun piped = runProgram(kProgram, {"-"}, folder.path(), c.input);
        EXPECT_EQ(piped.out, run.out);
        EXPECT_EQ(piped.status, run.status);
    }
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
                                                     kWrongCharacter + ";\n");
    EXPECT_EQ(std::filesystem::status(folder / "ergebnis.csv").permissions(),
              std::filesystem::perms(0640));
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

struct SingleCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string output;
    int status;
};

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
         "Meldung=mindestens 1 Euro eingeben / mindestens ein Zeichen ist falsch\n",
         0},
        {"every other box",
         {"--zwei-kategorien", "--kategorie-top-angebote", "--highlight", "--top-galerie",
          "--top-angebote", "--startzeitplanung", "--bilder", "Diashow"},
         "Einst.gebühren=147,35\nebay - Provision=0\nSumme=0\nSoll-Überweisung=0\n"
         "Erlös=-147,35\n",
         0},
        {"a flag with a value", {"--galerie=ja"}, "", 2},
        {"an option without its text", {"--startpreis"}, "", 2},
        {"an unknown option", {"--startpries", "1"}, "", 2},
        {"a listing and a file", {"--startpreis", "1", "liste.csv"}, "", 2},
        {"two files", {"a.csv", "b.csv"}, "", 2},
    };
    TemporaryFolder folder;
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runProgram(kProgram, c.arguments, folder.path());
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.status, c.status);
        if (c.status == 2) {
            EXPECT_NE(run.err.find("tarifolux-rechner --help"), std::string::npos) << run.err;
        }
    }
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
    }
    for (std::string_view column : batch::kResultColumns) {
        EXPECT_NE(run.out.find(column), std::string::npos) << column;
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
             "h;12,50;x;12x;50;1,55;0;0;0;;" + kWrongCharacter + ";54,22\n" +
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
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(folder / "liste.csv", c.input);
        const ProgramRun run = runProgram(kProgram, {"liste.csv"}, folder.path());
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.status, c.status) << run.err;
        for (const std::string& piece : c.errors) {
            EXPECT_NE(run.err.find(piece), std::string::npos) << run.err;
        }
    }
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
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runProgram(kProgram, c.arguments, folder.path());
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.status, c.status);
        if (c.status == 2) {
            EXPECT_NE(run.err.find("tarifolux-rechner --help"), std::string::npos) << run.err;
        }
    }
    const ProgramRun both =
        runProgram(kProgram, {"--ziel-erloes", "50", "--hoechstgebot", "80"}, folder.path());
    EXPECT_NE(both.err.find("--ziel-erloes und --hoechstgebot schließen einander aus"),
              std::string::npos)
        << both.err;
    const ProgramRun noAmount = runProgram(kProgram, {"--ziel-erloes", "viel"}, folder.path());
    EXPECT_NE(noAmount.err.find("Ziel-Erlös „viel“ ist kein Betrag"), std::string::npos)
        << noAmount.err;

    const ProgramRun help = runProgram(kProgram, {"--help"}, folder.path());
    for (std::string_view piece :
         {std::string_view("--ziel-erloes BETRAG"), batch::kTargetColumn, batch::kBidColumn}) {
        EXPECT_NE(help.out.find(piece), std::string::npos) << piece;
    }
}

}  // namespace
}  // namespace tarifolux::testing
