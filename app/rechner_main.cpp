// tarifolux-rechner: the calculation of the main window for a whole file of
// listings, or for one listing given as options, without a window.

#include <algorithm>
#include <cerrno>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "batch/columns.hpp"
#include "batch/files.hpp"
#include "batch/fresh_window.hpp"
#include "batch/listing_file.hpp"
#include "batch/mindestgebot.hpp"
#include "batch/platform.hpp"
#include "batch/texts.hpp"
#include "runtime/version.hpp"

namespace {

using namespace tarifolux;
using namespace tarifolux::batch;

// Exit statuses.
constexpr int kComputed = 0;
constexpr int kUnreadable = 1;
constexpr int kWrongUse = 2;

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
    line = texts::shown(line) + "\n";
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

class ErrorReport : public Report {
public:
    explicit ErrorReport(std::string fileName) : fileName_(std::move(fileName)) {}
    void columns(std::string_view message) override { say(fileName_, message); }
    void listing(long line, std::string_view message) override {
        say(fileName_, texts::atLine(line, message));
    }
    void file(std::string_view message) override { say(fileName_, message); }
    void encoding(std::string_view message) override { say(fileName_, message); }

private:
    std::string fileName_;
};

struct Options {
    std::optional<std::string> file;
    std::optional<std::string> output;
    Entries listing;
    std::string problems;                   // of the listing's texts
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

        if ((arg == "-h" || arg == "--help") && !attached) {
            options.help = true;
        } else if ((arg == "-v" || arg == "--version") && !attached) {
            options.version = true;
        } else if (arg == "-o" || arg == "--ausgabe") {
            const auto path = value();
            if (!path || path->empty()) {
                return texts::missingOutputName(arg);
            }
            options.output = std::string(*path);
        } else if (arg == "-" || !arg.starts_with("-")) {
            if (options.file) {
                return texts::oneFileOnly(arg);
            }
            options.file = std::string(argv[i]);
        } else {
            const auto columns = readColumns();
            const auto column = std::find_if(columns.begin(), columns.end(),
                                             [&](const Column& c) { return c.option == arg; });
            if (column == columns.end()) {
                return texts::unknownOption(argv[i]);
            }
            options.single = true;
            std::optional<std::string_view> text = "x";  // a check box's option ticks it
            if (column->kind == FieldKind::Check) {
                if (attached) {
                    return texts::takesNoValue(arg);
                }
            } else if (!(text = value())) {
                return texts::missingText(arg);
            }
            if (const auto problem = typeIn(*column, *text, options.listing)) {
                options.problems += options.problems.empty() ? "" : texts::kJoin;
                options.problems += *problem;
            }
            if (column->kind == FieldKind::Target) {
                options.zielErloes = std::string(*text);
            }
            options.hoechstgebot |= column->text == &Entries::Text2;
        }
    }
    if (options.single && (options.file || options.output)) {
        return std::string(texts::kListingAndFile);
    }
    if (options.zielErloes && options.hoechstgebot) {
        return std::string(texts::kTargetWithHighestBid);
    }
    if (options.zielErloes && !targetInCents(*options.zielErloes)) {
        return noTargetMessage(*options.zielErloes);
    }
    return std::nullopt;
}

int oneListing(const Options& options) {
    ListingResult result;
    std::string lines;
    if (options.problems.empty() && options.zielErloes) {
        // The bid first, then the listing at that bid.
        const FreshWindow window;
        const Mindestgebot found =
            findMindestgebot(window, options.listing, *targetInCents(*options.zielErloes));
        lines = "Mindestgebot=" + (found.bid ? centsToText(*found.bid) : std::string()) + "\n";
        if (!found.bid) {
            lines += "Meldung=" + notReachedMessage(*options.zielErloes, found) + "\n";
            return writeOut(lines) ? kComputed : kWrongUse;
        }
        Entries atTheBid = options.listing;
        atTheBid.Text2 = centsToText(*found.bid);
        computeListing(window, atTheBid, result);
    } else if (options.problems.empty()) {
        computeListing(FreshWindow(), options.listing, result);
    } else {
        say({}, options.problems);
        unreadable(options.problems, result);
    }
    for (const ResultColumn& column : resultColumns()) {
        const std::string text = column.text(result);
        if (column.alwaysShown || !text.empty()) {
            lines.append(column.label).append(text) += '\n';
        }
    }
    if (!writeOut(lines)) {
        return kWrongUse;
    }
    return options.problems.empty() ? kComputed : kUnreadable;
}

int listingFile(const Options& options) {
    const bool fromStandardInput = !options.file || *options.file == "-";
    if (!options.file && isTerminal(kStdin)) {
        return wrongUse(texts::kInputIsATerminal);
    }
    const std::string name = fromStandardInput ? std::string(texts::kStandardInput) : *options.file;

    int input = kStdin;
    if (!fromStandardInput) {
        input = openForReading(*options.file);
        if (input < 0) {
            say(name, texts::cannotRead(errno));
            return kWrongUse;
        }
    }
    struct CloseInput {
        int fd;
        ~CloseInput() {
            if (fd != kStdin) {
                closeDescriptor(fd);
            }
        }
    } const closeInput{input};

    std::unique_ptr<OutputFile> result;
    if (options.output) {
        try {
            result = std::make_unique<OutputFile>(*options.output);
        } catch (const DanglingLinkError&) {
            say(*options.output, texts::kDanglingLink);
            return kWrongUse;
        } catch (const std::system_error& error) {
            say(*options.output, texts::cannotWrite(error.code().value()));
            return kWrongUse;
        }
    }
    const std::string outputName = options.output.value_or(std::string(texts::kStandardOutput));

    DescriptorSource source(input);
    DescriptorSink sink(result ? result->descriptor() : kStdout);
    ErrorReport report(name);
    RunSummary summary;
    try {
        summary = runListings(source, sink, report);
    } catch (const ReadError& error) {
        say(name, texts::readFailed(error.code().value()));
        summary.usable = false;
    } catch (const WriteError& error) {
        say(outputName, texts::writeFailed(error.code().value()));
        summary.usable = false;
    }
    if (!result) {
        return summary.exitStatus();
    }
    // A replacing file takes the target's place only when the whole input was
    // read; a device has had everything written into it already.
    if (summary.usable && (summary.complete || !result->replaces())) {
        try {
            result->commit();
        } catch (const std::system_error& error) {
            say(outputName, texts::cannotWrite(error.code().value()));
            return kWrongUse;
        }
        if (result->otherNames()) {
            say(outputName, texts::kOtherHardLinks);
        }
    } else if (result->replaces()) {
        say(outputName, texts::kLeftUnchanged);
    }
    return summary.exitStatus();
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
        return oneListing(options);
    }
    return listingFile(options);
}

}  // namespace

int main(int argc, char* argv[]) {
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
