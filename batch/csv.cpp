#include "batch/csv.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace tarifolux::batch {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// What a line before the header may hold and still be passed over as blank.
constexpr std::string_view kBlankLine = " \t\r;,";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string& newField(CsvRecord& record) {
    if (record.size == record.fields.size()) {
        record.fields.emplace_back();
    }
    std::string& field = record.fields[record.size++];
    field.clear();
    return field;
}

struct HeaderSplit {
    std::size_t fields = 0;
    std::size_t lineEnd = std::string_view::npos;  // where the CR or LF that ends the line stands
};

// The first CR or LF in [from, to), or `to`.
const char* lineEndIn(const char* from, const char* to) {
    while (from != to && *from != '\n' && *from != '\r') {
        ++from;
    }
    return from;
}

// How next() splits the first line of `bytes` with `delimiter`: a quote opens
// a quoted field only at the start of a field.
HeaderSplit splitHeader(std::string_view bytes, char delimiter) {
    HeaderSplit split;
    split.fields = 1;
    bool fieldStart = true;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (fieldStart && c == '"') {
            // To the closing quote; a doubled quote stays inside.
            for (++i; i < bytes.size(); ++i) {
                if (bytes[i] == '"') {
                    if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                        ++i;
                    } else {
                        break;
                    }
                }
            }
            fieldStart = false;
        } else if (c == delimiter) {
            ++split.fields;
            fieldStart = true;
        } else if (c == '\n' || c == '\r') {
            split.lineEnd = i;
            return split;
        } else {
            fieldStart = false;
        }
    }
    return split;
}

}  // namespace

CsvReader::CsvReader(ByteSource& source, std::size_t recordLimit)
    : source_(source), buffer_(kBufferSize), recordLimit_(recordLimit) {}

bool CsvReader::fill() {
    if (atEnd_) {
        return false;
    }
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    if (end_ == buffer_.size()) {
        buffer_.resize(buffer_.size() * 2);  // only the header line can need more
    }
    const std::size_t got = source_.read(buffer_.data() + end_, buffer_.size() - end_);
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    end_ += got;
    return true;
}

void CsvReader::findDialect() {
    while (end_ - pos_ < kByteOrderMark.size() && fill()) {
    }
    if (std::string_view(buffer_.data() + pos_, end_ - pos_).starts_with(kByteOrderMark)) {
        dialect_.bom = true;
        pos_ += kByteOrderMark.size();
    }
    skipBlankLines();
    // The header line is split with each delimiter as next() splits a line;
    // the one that gives the most fields wins, on a tie the first in the
    // list. The whole line must be in the buffer.
    constexpr std::array<char, 3> kDelimiters{';', '\t', ','};
    std::array<HeaderSplit, 3> splits;
    for (;;) {
        const std::string_view bytes(buffer_.data() + pos_, end_ - pos_);
        bool whole = true;
        for (std::size_t i = 0; i < kDelimiters.size(); ++i) {
            splits[i] = splitHeader(bytes, kDelimiters[i]);
            whole = whole && splits[i].lineEnd != std::string_view::npos;
        }
        // A header longer than a record may be is refused by next().
        if (whole || bytes.size() > recordLimit_ || !fill()) {
            break;
        }
    }
    const auto most = std::max_element(
        splits.begin(), splits.end(),
        [](const HeaderSplit& a, const HeaderSplit& b) { return a.fields < b.fields; });
    dialect_.delimiter = kDelimiters[static_cast<std::size_t>(most - splits.begin())];
}

void CsvReader::skipBlankLines() {
    for (;;) {
        // The whole line, or all that is left, in the buffer.
        std::size_t scanned = pos_;
        const char* lineEnd = nullptr;
        for (;;) {
            const char* to = buffer_.data() + end_;
            lineEnd = lineEndIn(buffer_.data() + scanned, to);
            if (lineEnd != to) {
                break;
            }
            lineEnd = nullptr;
            scanned = end_ - pos_;  // fill() moves what is left to the front
            if (end_ - pos_ > recordLimit_ || !fill()) {
                break;
            }
        }
        const std::size_t stop =
            lineEnd ? static_cast<std::size_t>(lineEnd - buffer_.data()) : end_;
        const std::string_view line(buffer_.data() + pos_, stop - pos_);
        if (line.find_first_not_of(kBlankLine) != std::string_view::npos) {
            return;
        }
        if (!lineEnd) {
            pos_ = end_;  // nothing but blanks up to the end
            return;
        }
        pos_ = stop;
        passLineEnd();
        lineEnds_ = 0;  // the header's line end is the first that counts
        ++line_;
        ++row_;
    }
}

void CsvReader::passLineEnd() {
    LineEnd kind = LineEnd::Lf;
    if (buffer_[pos_++] == '\r') {
        kind = LineEnd::Cr;
        if (available() && buffer_[pos_] == '\n') {
            kind = LineEnd::CrLf;
            ++pos_;
        }
    }
    if (lineEnds_ == 0) {
        dialect_.lineEnd = kind;
    }
    lineEnds_ |= 1u << static_cast<unsigned>(kind);
}

CsvReader::Result CsvReader::readHeader(CsvRecord& record) {
    findDialect();
    return next(record);
}

CsvReader::Result CsvReader::next(CsvRecord& record) {
    record.size = 0;
    record.blank = false;
    if (!available()) {
        return Result::End;
    }
    record.line = line_;
    record.row = row_++;
    const char delimiter = dialect_.delimiter;
    std::size_t bytes = 0;  // in the record's fields so far
    for (;;) {
        std::string& field = newField(record);
        bool wasQuoted = false;
        if (buffer_[pos_] == '"') {
            wasQuoted = true;
            const long startLine = line_;
            ++pos_;
            for (;;) {
                if (!available()) {
                    record.line = startLine;
                    return Result::UnclosedQuote;
                }
                const char* from = buffer_.data() + pos_;
                const char* to = buffer_.data() + end_;
                const char* quote = static_cast<const char*>(std::memchr(from, '"', to - from));
                const char* stop = quote ? quote : to;
                // Lines within the quotes, each CR LF once.
                char before = field.empty() ? '\0' : field.back();
                for (const char* c = from; c != stop; before = *c++) {
                    line_ += *c == '\r' || (*c == '\n' && before != '\r');
                }
                field.append(from, stop);
                bytes += static_cast<std::size_t>(stop - from);
                if (bytes > recordLimit_) {
                    return Result::TooLong;
                }
                pos_ = static_cast<std::size_t>(stop - buffer_.data());
                if (!quote) {
                    continue;
                }
                ++pos_;
                if (available() && buffer_[pos_] == '"') {
                    field += '"';
                    ++pos_;
                    continue;
                }
                break;
            }
        }
        // Unquoted text, or what follows a closing quote, up to the delimiter
        // or the line end.
        for (;;) {
            if (!available()) {
                record.blank = record.size == 1 && !wasQuoted && field.empty();
                return Result::Record;
            }
            const char* from = buffer_.data() + pos_;
            const char* to = buffer_.data() + end_;
            const char* stop = from;
            while (stop != to && *stop != delimiter && *stop != '\n' && *stop != '\r') {
                ++stop;
            }
            field.append(from, stop);
            bytes += static_cast<std::size_t>(stop - from);
            if (bytes > recordLimit_) {
                return Result::TooLong;
            }
            pos_ = static_cast<std::size_t>(stop - buffer_.data());
            if (stop == to) {
                continue;
            }
            if (*stop == delimiter) {
                ++pos_;
                break;
            }
            passLineEnd();
            ++line_;
            record.blank = record.size == 1 && !wasQuoted && field.empty();
            return Result::Record;
        }
        if (!available()) {
            newField(record);  // a delimiter at the very end: one more, empty field
            return Result::Record;
        }
    }
}

CsvWriter::CsvWriter(ByteSink& sink, CsvDialect dialect) : sink_(sink), dialect_(dialect) {
    for (char c : {dialect_.delimiter, '"', '\r', '\n'}) {
        special_[static_cast<unsigned char>(c)] = true;
    }
    buffer_.reserve(kBufferSize + 4096);
    if (dialect_.bom) {
        buffer_ += kByteOrderMark;
    }
}

void CsvWriter::field(std::string_view text) {
    if (!firstField_) {
        buffer_ += dialect_.delimiter;
    } else {
        recordStart_ = buffer_.size();
    }
    firstField_ = false;
    bool looksLikeMark = false;
    if (fileStart_) [[unlikely]] {
        fileStart_ = false;
        looksLikeMark = !dialect_.bom && text.starts_with(kByteOrderMark);
    }
    if (!looksLikeMark && std::none_of(text.begin(), text.end(), [this](char c) {
            return special_[static_cast<unsigned char>(c)];
        })) {
        buffer_ += text;
        return;
    }
    buffer_ += '"';
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        buffer_.append(text.substr(0, quote + 1));
        buffer_ += '"';
        text.remove_prefix(quote + 1);
    }
    buffer_ += text;
    buffer_ += '"';
}

void CsvWriter::endRecord() {
    // A record of nothing but blanks, tabs, ';' and ',' gets its first field
    // quoted: else it would be read as a blank line, which a reader passes
    // over before the header.
    const std::string_view line(buffer_.data() + recordStart_, buffer_.size() - recordStart_);
    if (!firstField_ && line.find_first_not_of(kBlankLine) == std::string_view::npos) {
        // The first field is unquoted then, and ends at the first delimiter.
        const auto end = line.find(dialect_.delimiter);
        buffer_.insert(recordStart_ + (end == std::string_view::npos ? line.size() : end), 1, '"');
        buffer_.insert(recordStart_, 1, '"');
    }
    switch (dialect_.lineEnd) {
        case LineEnd::Lf:
            buffer_ += '\n';
            break;
        case LineEnd::CrLf:
            buffer_ += "\r\n";
            break;
        case LineEnd::Cr:
            buffer_ += '\r';
            break;
    }
    firstField_ = true;
    if (buffer_.size() >= kBufferSize) {
        flush();
    }
}

void CsvWriter::flush() {
    if (!buffer_.empty()) {
        sink_.write(buffer_);
        buffer_.clear();
    }
}

}  // namespace tarifolux::batch
