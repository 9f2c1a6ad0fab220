#include "batch/file_run.hpp"

#include <cerrno>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "batch/files.hpp"
#include "batch/listing_file.hpp"
#include "batch/platform.hpp"
#include "batch/texts.hpp"

namespace tarifolux::batch {

namespace {

// What a file of listings tells, each message about the file.
class FileReport : public Report {
public:
    FileReport(std::string fileName, Messages& messages)
        : fileName_(std::move(fileName)), messages_(messages) {}
    void columns(std::string_view message) override { messages_.say(fileName_, message); }
    void listing(long row, long line, std::string_view message) override {
        messages_.say(fileName_, texts::atRecord(row, line, message));
    }
    void file(std::string_view message) override { messages_.say(fileName_, message); }
    void encoding(std::string_view message) override { messages_.say(fileName_, message); }

private:
    std::string fileName_;
    Messages& messages_;
};

// What became of the -o target at the end of a run.
enum class Placed {
    InPlace,     // the result is in the target's place, or a device has it all
    TargetKept,  // the file to be replaced is left as it was
    NotPlaced,   // a device or pipe, or no file to replace, the run unusable: nothing more to do
};

// Puts the result of a run in place where the run allows it: a replacing
// file takes the target's place only when the whole input was read and could
// be used, while a device or pipe has had everything written into it
// already. Throws std::system_error when putting it in place fails.
Placed placeResult(OutputFile& output, const RunSummary& summary) {
    if (summary.usable && (summary.complete || !output.replaces())) {
        output.commit();
        return Placed::InPlace;
    }
    // A file that was not there before is not there after: nothing kept.
    return output.replaces() && output.existed() ? Placed::TargetKept : Placed::NotPlaced;
}

}  // namespace

int runFile(const std::optional<std::string>& file, const std::optional<std::string>& output,
            std::optional<Encoding> encoding, Messages& messages) {
    const bool fromStandardInput = !file || *file == "-";
    const std::string name = fromStandardInput ? std::string(texts::kStandardInput) : *file;

    int input = kStdin;
    if (!fromStandardInput) {
        input = openForReading(*file);
        if (input < 0) {
            messages.say(name, texts::cannotRead(errno));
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
    if (output) {
        try {
            result = std::make_unique<OutputFile>(*output);
        } catch (const DanglingLinkError&) {
            messages.say(*output, texts::kDanglingLink);
            return kWrongUse;
        } catch (const FolderNotWritableError& error) {
            messages.say(*output, texts::folderNotWritable(error.code().value(),
                                                           mayWrite(*output)));
            return kWrongUse;
        } catch (const std::system_error& error) {
            messages.say(*output, texts::cannotWrite(error.code().value()));
            return kWrongUse;
        }
    }
    const std::string outputName = output.value_or(std::string(texts::kStandardOutput));

    DescriptorSource source(input);
    DescriptorSink sink(result ? result->descriptor() : kStdout);
    FileReport report(name, messages);
    RunSummary summary;
    try {
        summary = runListings(source, sink, report, encoding);
    } catch (const ReadError& error) {
        messages.say(name, texts::readFailed(error.code().value()));
        summary.usable = false;
    } catch (const WriteError& error) {
        messages.say(outputName, texts::writeFailed(error.code().value()));
        summary.usable = false;
    }
    if (!result) {
        return summary.exitStatus();
    }
    try {
        switch (placeResult(*result, summary)) {
            case Placed::InPlace:
                if (result->otherNames()) {
                    messages.say(outputName, texts::kOtherHardLinks);
                }
                break;
            case Placed::TargetKept:
                messages.say(outputName, texts::kLeftUnchanged);
                break;
            case Placed::NotPlaced:
                break;
        }
    } catch (const PermissionsError& error) {
        messages.say(outputName, texts::permissionsNotSet(error.code().value()));
        return kWrongUse;
    } catch (const std::system_error& error) {
        messages.say(outputName, texts::cannotWrite(error.code().value()));
        return kWrongUse;
    }
    return summary.exitStatus();
}

}  // namespace tarifolux::batch
