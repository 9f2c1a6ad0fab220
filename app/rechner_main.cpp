// tarifolux-rechner: the calculation of the main window for a whole file of
// listings, or for one listing given as options, without a window.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "batch/files.hpp"
#include "batch/fresh_window.hpp"
#include "batch/listing_file.hpp"
#include "batch/mindestgebot.hpp"
#include "runtime/amount.hpp"
#include "runtime/version.hpp"

namespace {

using namespace tarifolux;
using namespace tarifolux::batch;

constexpr std::string_view kProgram = "tarifolux-rechner";

// Exit statuses.
constexpr int kComputed = 0;
constexpr int kWrongUse = 2;  // and 1 when a listing could not be read: RunSummary

// An option of one listing: its name, and the column it stands for.
struct ListingOption {
    std::string_view option;
    std::string_view column;
};

constexpr ListingOption kListingOptions[] = {
    {"--startpreis", "Startpreis"},
    {"--sofortkauf", "Sofortkauf"},
    {"--bilder", "Bilder"},
    {"--zwei-kategorien", "zwei Kategorien"},
    {"--fettdruck", "Fettdruck"},
    {"--kategorie-top-angebote", "Kategorie-Top-Angebote"},
    {"--highlight", "Highlight"},
    {"--galerie", "Galerie"},
    {"--top-galerie", "Top-Galerie"},
    {"--top-angebote", "Top-Angebote"},
    {"--startzeitplanung", "Startzeitplanung"},
    {"--hoechstgebot", "Höchstgebot"},
    {"--versand", "Versand"},
    {"--plus-einstellgebuehren", "plus Einstellgebühren"},
    {"--plus-provision", "plus Provision"},
};

const Column& columnNamed(std::string_view name) {
    for (const Column& column : readColumns()) {
        if (column.name == name) {
            return column;
        }
    }
    std::abort();  // every option names a column
}

void printHelp() {
    std::cout <<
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
                 schreibt das Ergebnis in die Datei AUSGABE: erst in eine neue
                 Datei mit zufälligem Namen im selben Ordner, die am Ende an die
                 Stelle von AUSGABE tritt. Scheitert der Lauf, bleibt AUSGABE,
                 wie sie war.

  Trennzeichen „;“, „,“ oder Tabulator, aus der Kopfzeile erkannt; Felder
  dürfen in Anführungszeichen stehen ("" für ein Anführungszeichen, auch
  Zeilenumbrüche darin); Zeilenende LF oder CR LF; UTF-8 mit oder ohne
  Byte-Order-Mark. Die Ausgabe behält Trennzeichen, Zeilenende und
  Byte-Order-Mark der Eingabe. Leere Zeilen werden übergangen.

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

  Angehängte Spalten:
    Einst.gebühren, Provision, Summe, Soll-Überweisung
                 die vier Ergebnisse, wie das Fenster sie zeigt
    Erlös        was dem Verkäufer bleibt: Soll-Überweisung weniger
                 Einstellgebühren, Provision und Versand, genau gerechnet
                 und auf ganze Cent gerundet (halbe Cent aufwärts); leer,
                 wenn eine Meldung kam
    Meldung      die Meldungen des Fensters, mit „ / “ verbunden; bei einer
                 Zeile, die nicht gelesen werden kann, was an ihr falsch ist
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
  das Fenster eine Meldung gezeigt hätte. Beträge mit Komma: 12,50.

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

Rückgabewert: 0, wenn jedes Angebot gerechnet wurde (auch mit Meldung);
1, wenn ein Angebot nicht gelesen werden konnte; 2 bei falschem Aufruf oder
einer Datei, die nicht gelesen oder geschrieben werden kann.
)";
}

int wrongUse(std::string_view message) {
    std::cerr << kProgram << ": " << message << "\n"
              << "Mehr dazu: tarifolux-rechner --help\n";
    return kWrongUse;
}

std::string describe(const std::system_error& error) {
    switch (error.code().value()) {
        case ENOENT:
            return "Datei oder Ordner nicht gefunden";
        case EACCES:
        case EPERM:
            return "keine Berechtigung";
        case EISDIR:
            return "ist ein Ordner";
        case ENOSPC:
            return "kein Platz mehr auf dem Datenträger";
        case EROFS:
            return "Dateisystem nur lesbar";
        default:
            return error.code().message();
    }
}

// Tells on standard error what a run meets, naming the file.
class ErrorReport : public Report {
public:
    explicit ErrorReport(std::string fileName) : fileName_(std::move(fileName)) {}
    void columns(std::string_view message) override { file(message); }
    void listing(long line, std::string_view message) override {
        std::cerr << kProgram << ": " << fileName_ << ", Zeile " << line << ": " << message << "\n";
    }
    void file(std::string_view message) override {
        std::cerr << kProgram << ": " << fileName_ << ": " << message << "\n";
    }

private:
    std::string fileName_;
};

// The temporary result file, removed when the run is interrupted.
char gTemporaryName[4096];

extern "C" void removeTemporaryAndStop(int signal) {
    if (gTemporaryName[0] != '\0') {
        ::unlink(gTemporaryName);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

struct Options {
    std::optional<std::string> file;
    std::optional<std::string> output;
    Entries listing;
    std::optional<std::string> zielErloes;  // the target Erlös, for the search
    bool hoechstgebot = false;              // the highest bid was given
    bool single = false;
    bool help = false;
    bool version = false;
};

// Reads the command line; a message when it is wrong.
std::optional<std::string> parse(int argc, char* argv[], Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> attached;
        if (arg.starts_with("--")) {
            if (const auto equals = arg.find('='); equals != std::string_view::npos) {
                attached = arg.substr(equals + 1);
                arg = arg.substr(0, equals);
            }
        }
        const auto value = [&]() -> std::optional<std::string_view> {
            if (attached) {
                return attached;
            }
            if (i + 1 < argc) {
                return std::string_view(argv[++i]);
            }
            return std::nullopt;
        };
        const auto noValue = [&] { return !attached; };

        if ((arg == "-h" || arg == "--help") && noValue()) {
            options.help = true;
        } else if ((arg == "-v" || arg == "--version") && noValue()) {
            options.version = true;
        } else if (arg == "-o" || arg == "--ausgabe") {
            const auto path = value();
            if (!path || path->empty()) {
                return "Nach " + std::string(arg) + " fehlt der Name der Ausgabedatei.";
            }
            options.output = std::string(*path);
        } else if (arg == "--ziel-erloes") {
            const auto target = value();
            if (!target) {
                return "Nach --ziel-erloes fehlt der Betrag.";
            }
            options.zielErloes = std::string(*target);
            options.single = true;
        } else if (arg == "-" || !arg.starts_with("-")) {
            if (options.file) {
                return "Nur eine Datei auf einmal: " + std::string(arg);
            }
            options.file = std::string(argv[i]);
        } else {
            const ListingOption* found = nullptr;
            for (const ListingOption& option : kListingOptions) {
                if (option.option == arg) {
                    found = &option;
                }
            }
            if (!found) {
                return "Unbekannte Option: " + std::string(argv[i]);
            }
            options.single = true;
            options.hoechstgebot |= found->column == "Höchstgebot";
            const Column& column = columnNamed(found->column);
            if (column.check) {
                if (!noValue()) {
                    return "Die Option " + std::string(arg) + " nimmt keinen Wert.";
                }
                options.listing.*(column.check) = true;
                continue;
            }
            const auto text = value();
            if (!text) {
                return "Nach " + std::string(arg) + " fehlt der Text.";
            }
            const auto typed = entryText(*text, column.maxLength);
            if (!typed) {
                return "Der Text nach " + std::string(arg) + " ist kein gültiger UTF-8-Text.";
            }
            options.listing.*(column.text) = std::string(*typed);
        }
    }
    if (options.single && (options.file || options.output)) {
        return "Ein einzelnes Angebot oder eine Datei, nicht beides.";
    }
    if (options.zielErloes && options.hoechstgebot) {
        return "--ziel-erloes und --hoechstgebot schließen einander aus: --ziel-erloes sucht das "
               "Höchstgebot.";
    }
    if (options.zielErloes && !targetInCents(*options.zielErloes)) {
        return noTargetMessage(*options.zielErloes);
    }
    return std::nullopt;
}

int oneListing(const Entries& entries) {
    ListingResult result;
    FreshWindow().calculate(entries, result);
    std::cout << "Einst.gebühren=" << result.texts.Label17 << "\n"
              << "ebay - Provision=" << result.texts.Label18 << "\n"
              << "Summe=" << result.texts.Label21 << "\n"
              << "Soll-Überweisung=" << result.texts.Label23 << "\n"
              << "Erlös=" << (result.erloes ? centsToText(*result.erloes) : "") << "\n";
    if (!result.meldung.empty()) {
        std::cout << "Meldung=" << result.meldung << "\n";
    }
    std::cout.flush();
    return std::cout ? kComputed : kWrongUse;
}

// The smallest bid that leaves the target, then the listing at that bid.
int listingForTarget(const Options& options) {
    const Cents target = *targetInCents(*options.zielErloes);
    const Mindestgebot found = findMindestgebot(FreshWindow(), options.listing, target);
    if (!found.bid) {
        std::cout << "Mindestgebot=\n"
                  << "Meldung=" << notReachedMessage(*options.zielErloes, found) << "\n";
        std::cout.flush();
        return std::cout ? kComputed : kWrongUse;
    }
    std::cout << "Mindestgebot=" << bidText(*found.bid) << "\n";
    Entries atTheBid = options.listing;
    atTheBid.Text2 = bidText(*found.bid);
    return oneListing(atTheBid);
}

int listingFile(const Options& options) {
    const bool fromStandardInput = !options.file || *options.file == "-";
    if (!options.file && ::isatty(STDIN_FILENO)) {
        return wrongUse("Keine Datei angegeben, und die Standardeingabe ist ein Terminal.");
    }
    const std::string name = fromStandardInput ? "Standardeingabe" : *options.file;

    int input = STDIN_FILENO;
    if (!fromStandardInput) {
        input = ::open(options.file->c_str(), O_RDONLY | O_CLOEXEC);
        if (input < 0) {
            const std::system_error error(errno, std::generic_category());
            std::cerr << kProgram << ": " << name
                      << ": kann nicht gelesen werden: " << describe(error) << "\n";
            return kWrongUse;
        }
    }
    struct CloseInput {
        int fd;
        ~CloseInput() {
            if (fd != STDIN_FILENO) {
                ::close(fd);
            }
        }
    } const closeInput{input};

    std::unique_ptr<ReplacingFile> result;
    if (options.output) {
        try {
            result = std::make_unique<ReplacingFile>(*options.output);
        } catch (const std::system_error& error) {
            std::cerr << kProgram << ": " << *options.output
                      << ": kann nicht geschrieben werden: " << describe(error) << "\n";
            return kWrongUse;
        }
        // A name too long to keep whole is not kept at all: the handler must
        // never remove another file.
        const std::string& temporary = result->temporaryName();
        if (temporary.size() < sizeof gTemporaryName) {
            std::memcpy(gTemporaryName, temporary.c_str(), temporary.size() + 1);
            for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
                std::signal(signal, removeTemporaryAndStop);
            }
        }
    }

    DescriptorSource source(input);
    DescriptorSink sink(result ? result->descriptor() : STDOUT_FILENO);
    ErrorReport report(name);
    RunSummary summary;
    try {
        summary = runListings(source, sink, report);
    } catch (const ReadError& error) {
        std::cerr << kProgram << ": " << name << ": Lesefehler: " << describe(error) << "\n";
        return kWrongUse;
    } catch (const WriteError& error) {
        std::cerr << kProgram << ": " << options.output.value_or("Standardausgabe")
                  << ": Schreibfehler: " << describe(error) << "\n";
        return kWrongUse;
    }
    // A result file takes the target's place only when the whole input was read.
    if (result && summary.usable && summary.complete) {
        try {
            result->commit();
            gTemporaryName[0] = '\0';  // it is the result now
        } catch (const std::system_error& error) {
            std::cerr << kProgram << ": " << *options.output
                      << ": kann nicht geschrieben werden: " << describe(error) << "\n";
            return kWrongUse;
        }
    } else if (result) {
        std::cerr << kProgram << ": " << *options.output << " bleibt unverändert.\n";
    }
    return summary.exitStatus();
}

}  // namespace

int main(int argc, char* argv[]) {
    Options options;
    if (const auto problem = parse(argc, argv, options)) {
        return wrongUse(*problem);
    }
    if (options.help) {
        printHelp();
        return kComputed;
    }
    if (options.version) {
        std::cout << kProgram << " " << kVersion << "\n";
        return kComputed;
    }
    if (options.single) {
        return options.zielErloes ? listingForTarget(options) : oneListing(options.listing);
    }
    try {
        return listingFile(options);
    } catch (const std::exception& error) {
        std::cerr << kProgram << ": " << error.what() << "\n";
        return kWrongUse;
    }
}
