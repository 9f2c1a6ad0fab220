// tarifolux-rechner: the calculation of the main window for a whole file of
// listings, or for one listing given as options, without a window.

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/columns.hpp"
#include "batch/file_run.hpp"
#include "batch/files.hpp"
#include "batch/listing_file.hpp"
#include "batch/one_listing.hpp"
#include "batch/platform.hpp"
#include "batch/process.hpp"
#include "batch/texts.hpp"
#include "runtime/version.hpp"

namespace {

using namespace tarifolux;
using namespace tarifolux::batch;

// One line on standard error, about a file or the run, as a terminal may
// show it. Nothing is left to say when standard error itself fails.
void say(std::string_view about, std::string_view message) {
    std::string line(texts::kProgram);
    line += ": ";
    if (!about.empty()) {
        line += about;
        line += ": ";
    }
    line += message;
    line = texts::safeForTerminal(line) + "\n";
    try {
        DescriptorSink(kStderr).write(line);
    } catch (const WriteError&) {
    }
}

int wrongUse(std::string_view message) {
    say({}, message);
    say({}, texts::kMoreHelp);
    return kWrongUse;
}

// Writes to standard output; says so and gives false when that fails.
bool writeOut(std::string_view text) {
    try {
        DescriptorSink(kStdout).write(text);
        return true;
    } catch (const WriteError& error) {
        say(texts::kStandardOutput, texts::writeFailed(error.code().value()));
        return false;
    }
}

class StandardError : public Messages {
public:
    void say(std::string_view about, std::string_view message) override { ::say(about, message); }
};

struct Options {
    std::optional<std::string> file;
    std::optional<std::string> output;
    std::optional<Encoding> encoding;
    OneListing listing;
    bool single = false;
    bool help = false;
    bool version = false;
};

// Reads the command line; a message when it is wrong. Each option is given
// once at most; after "--" every word is a file.
std::optional<std::string> parse(int argc, char* argv[], Options& options) {
    std::vector<std::string_view> given;  // the options given, by their long names
    const auto once = [&given](std::string_view name) {
        if (std::find(given.begin(), given.end(), name) != given.end()) {
            return false;
        }
        given.push_back(name);
        return true;
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> attached;
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            if (options.file) {
                return texts::oneFileOnly(arg);
            }
            options.file = std::string(argv[i]);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg.starts_with("--")) {
            if (const auto equals = arg.find('='); equals != std::string_view::npos) {
                attached = arg.substr(equals + 1);
                arg = arg.substr(0, equals);
            }
        }
        // The next word as the option's value; a word that is itself an
        // option ("--versand --galerie") means the value was forgotten. A
        // text that starts with "--" is given as --versand=--text.
        std::optional<std::string> forgotten;
        const auto value = [&]() -> std::optional<std::string_view> {
            if (attached) {
                return attached;
            }
            if (i + 1 < argc) {
                const std::string_view next = argv[i + 1];
                if (next.starts_with("--")) {
                    forgotten = texts::valueLooksLikeOption(arg, arg == "-o" ? "--ausgabe" : arg,
                                                            next);
                    return std::nullopt;
                }
                return std::string_view(argv[++i]);
            }
            return std::nullopt;
        };

        if ((arg == "-h" || arg == "--help") && !attached) {
            options.help = true;
        } else if ((arg == "-v" || arg == "--version") && !attached) {
            options.version = true;
        } else if (arg == "-o" || arg == "--ausgabe") {
            if (!once("--ausgabe")) {
                return texts::optionTwice(arg);
            }
            const auto path = value();
            if (forgotten) {
                return *forgotten;
            }
            if (!path || path->empty()) {
                return texts::missingOutputName(arg);
            }
            options.output = std::string(*path);
        } else if (arg == "--kodierung") {
            if (!once(arg)) {
                return texts::optionTwice(arg);
            }
            const auto name = value();
            if (forgotten) {
                return *forgotten;
            }
            if (!name) {
                return texts::missingText(arg);
            }
            options.encoding = encodingNamed(*name);
            if (!options.encoding) {
                return texts::unknownEncoding(*name);
            }
        } else {
            const auto columns = readColumns();
            const auto column = std::find_if(columns.begin(), columns.end(),
                                             [&](const Column& c) { return c.option == arg; });
            if (column == columns.end()) {
                return texts::unknownOption(argv[i]);
            }
            if (!once(column->option)) {
                return texts::optionTwice(arg);
            }
            options.single = true;
            std::optional<std::string_view> text = "x";  // a check box's option ticks it
            if (column->kind == FieldKind::Check) {
                if (attached) {
                    return texts::takesNoValue(arg);
                }
            } else if (!(text = value())) {
                return forgotten ? *forgotten : texts::missingText(arg);
            }
            options.listing.give(*column, *text);
        }
    }
    if (options.single && (options.file || options.output || options.encoding)) {
        return std::string(texts::kListingAndFile);
    }
    if (options.listing.target && options.listing.hoechstgebot) {
        return std::string(texts::kTargetWithHighestBid);
    }
    return options.listing.readTarget();
}

int oneListing(const OneListing& listing) {
    if (!listing.problems.empty()) {
        say({}, listing.problems);
    }
    if (!writeOut(oneListingLines(listing))) {
        return kWrongUse;
    }
    return listing.problems.empty() ? kComputed : kUnreadable;
}

int listingFile(const Options& options) {
    if (!options.file && isTerminal(kStdin)) {
        return wrongUse(texts::kInputIsATerminal);
    }
    StandardError messages;
    return runFile(options.file, options.output, options.encoding, messages);
}

int run(int argc, char* argv[]) {
    Options options;
    if (const auto problem = parse(argc, argv, options)) {
        return wrongUse(*problem);
    }
    if (options.help) {
        return writeOut(texts::kHelp) ? kComputed : kWrongUse;
    }
    if (options.version) {
        const std::string line = std::string(texts::kProgram) + " " + std::string(kVersion) + "\n";
        return writeOut(line) ? kComputed : kWrongUse;
    }
    if (options.single) {
        return oneListing(options.listing);
    }
    return listingFile(options);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before anything is opened: descriptors 0 to 2 taken, and a write beyond
    // the size limit an error of its own.
    openStandardStreams();
    failWritesBeyondTheSizeLimit();
    try {
        std::vector<std::string> arguments = argumentsOf(argc, argv);
        std::vector<char*> pointers;
        for (std::string& argument : arguments) {
            pointers.push_back(argument.data());
        }
        pointers.push_back(nullptr);
        return run(static_cast<int>(arguments.size()), pointers.data());
    } catch (const std::bad_alloc&) {
        say({}, texts::kOutOfMemory);
    } catch (const std::exception&) {
        say({}, texts::kInternalError);
    }
    return kWrongUse;
}
