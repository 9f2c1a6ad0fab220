// tarifolux: works out what a listing on an online auction marketplace costs.

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <string>

#include "batch/process.hpp"
#include "calc/module1.hpp"
#include "runtime/system_errors.hpp"
#include "runtime/version.hpp"
#include "ui/look.hpp"
#include "ui/qt_message_boxes.hpp"
#include "ui/windows.hpp"

namespace {

const QString kUsage = QStringLiteral(
    "Aufruf: tarifolux [--help | --version]\n"
    "\n"
    "Öffnet das Fenster, das ausrechnet, was ein Angebot kostet: Einstellgebühr,\n"
    "Zusatzoptionen, Provision und Versand, und was der Käufer zu überweisen hat.\n"
    "Ganze Dateien voller Angebote rechnet tarifolux-rechner (tarifolux-rechner --help).\n"
    "\n"
    "Optionen:\n"
    "  -h, --help     zeigt diese Hilfe\n"
    "  -v, --version  zeigt die Version\n"
    "\n"
    "Dazu die Optionen, die jedes Qt-Programm kennt (-platform, -style ...).\n");

// The options every Qt program takes: QGuiApplication's, QApplication's and
// those of the X11 platform, with a value or without. Qt takes them out of
// the command line when it starts; before that they are known here only to
// be stepped over (in `-qwindowtitle -v` the -v is a title), and afterwards
// so that one a platform leaves behind (-name on Wayland) is let be, as in
// any Qt program.
//
// Kept here because Qt 6.4 reads its options only while it starts its
// platform, which needs a display, and has no list of them to ask; the list
// is Qt 6.4's. The test QtStillNeeds.TheListOfQtOptionsTakenFromQt6_4
// (tests/qt_workarounds_test.cpp) fails under another Qt, to have the list
// checked against it.
constexpr const char* kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowicon", "icon", "qwindowtitle", "title", "session", "display", "name", "visual",
    "style", "stylesheet", "qmljsdebugger",
};
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb",
                                    "sync"};

// Single-dash words are whole options, as Qt reads its own (-reverse,
// -platform ...); -h and -v are the one-letter forms of --help and --version.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("zeigt diese Hilfe")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("zeigt die Version")};

    CommandLine() {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(version);
        for (const char* name : kQtOptionsWithValue) {
            parser.addOption(
                QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("x")));
        }
        for (const char* name : kQtFlags) {
            parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
        }
    }
};

// Gives false, with errno set, when the text could not be written. In the
// locale's encoding; on Windows, whose code pages lack the quotation marks,
// in UTF-8 as tarifolux-rechner writes, byte for byte as on Linux.
bool print(const QString& text, std::FILE* stream) {
#ifdef _WIN32
    const QByteArray bytes = text.toUtf8();
#else
    const QByteArray bytes = text.toLocal8Bit();
#endif
    return std::fputs(bytes.constData(), stream) >= 0 && std::fflush(stream) == 0;
}

// Says on standard error that standard output failed, in German words.
int outputFailed() {
    const std::string message = "tarifolux: Standardausgabe: Schreibfehler: " +
                                tarifolux::systemErrorText(errno) + "\n";
    std::fputs(message.c_str(), stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before anything is opened: no file of the program's takes the place of
    // a closed standard stream.
    tarifolux::batch::openStandardStreams();
    // --help and --version answer before any window system is asked for, so
    // they work without a display too.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    CommandLine early;
    early.parser.parse(arguments);
    if (early.parser.isSet(early.help)) {
        return print(kUsage, stdout) ? 0 : outputFailed();
    }
    if (early.parser.isSet(early.version)) {
        return print(QStringLiteral("tarifolux %1\n")
                         .arg(QString::fromUtf8(tarifolux::kVersion.data(),
                                                static_cast<qsizetype>(tarifolux::kVersion.size()))),
                     stdout)
                   ? 0
                   : outputFailed();
    }

    QApplication app(argc, argv);
    QApplication::setWindowIcon(tarifolux::applicationIcon());

    // What is left once Qt has taken its own options must be nothing.
    CommandLine rest;
    if (!rest.parser.parse(QApplication::arguments()) ||
        !rest.parser.positionalArguments().isEmpty()) {
        const QString what = rest.parser.unknownOptionNames().isEmpty()
                                 ? rest.parser.positionalArguments().join(QLatin1Char(' '))
                                 : rest.parser.unknownOptionNames().join(QLatin1Char(' '));
        print(QStringLiteral("tarifolux: unbekannte Angabe: %1\nMehr dazu: tarifolux --help\n")
                  .arg(what),
              stderr);
        return 2;
    }

    // The fee record outlives every window: a main window built anew after
    // being closed borrows the same record.
    tarifolux::Module1 record;
    tarifolux::QtMessageBoxes boxes;
    tarifolux::Windows windows(record, boxes);
    windows.showWindow(tarifolux::Window::Form1);
    return QApplication::exec();
}
