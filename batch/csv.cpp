#include "batch/csv.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace tarifolux::batch {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string& newField(CsvRecord& record) {
    if (record.size == record.fields.size()) {
        record.fields.emplace_back();
    }
    std::string& field = record.fields[record.size++];
    field.clear();
    return field;
}

}  // namespace

CsvReader::CsvReader(ByteSource& source) : source_(source), buffer_(kBufferSize) {}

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
    // The whole header line must be in the buffer to count its delimiters.
    constexpr std::array<char, 3> kDelimiters{';', '\t', ','};
    std::array<std::size_t, 3> counts{};
    std::size_t scanned = pos_;
    bool quoted = false;
    for (;;) {
        for (; scanned < end_; ++scanned) {
            const char c = buffer_[scanned];
            if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && c == '\n') {
                dialect_.crlf = scanned > pos_ && buffer_[scanned - 1] == '\r';
                break;
            } else if (!quoted) {
                for (std::size_t i = 0; i < kDelimiters.size(); ++i) {
                    counts[i] += c == kDelimiters[i] ? 1 : 0;
                }
            }
        }
        if (scanned < end_) {
            break;
        }
        const std::size_t before = pos_;
        if (!fill()) {
            break;
        }
        scanned -= before;
    }
    // The most frequent wins; on a tie the first in the list.
    const auto most = std::max_element(counts.begin(), counts.end());
    dialect_.delimiter =
        *most == 0 ? ';' : kDelimiters[static_cast<std::size_t>(most - counts.begin())];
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
    const char delimiter = dialect_.delimiter;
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
                line_ += std::count(from, stop, '\n');
                field.append(from, stop);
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
        const std::size_t unquotedFrom = field.size();
        for (;;) {
            if (!available()) {
                record.blank = record.size == 1 && !wasQuoted && field.empty();
                return Result::Record;
            }
            const char* from = buffer_.data() + pos_;
            const char* to = buffer_.data() + end_;
            const char* stop = from;
            while (stop != to && *stop != delimiter && *stop != '\n') {
                ++stop;
            }
            field.append(from, stop);
            pos_ = static_cast<std::size_t>(stop - buffer_.data());
            if (stop == to) {
                continue;
            }
            ++pos_;
            if (*stop == delimiter) {
                break;
            }
            ++line_;
            if (field.size() > unquotedFrom && field.back() == '\r') {
                field.pop_back();
            }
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
    }
    firstField_ = false;
    if (std::none_of(text.begin(), text.end(),
                     [this](char c) { return special_[static_cast<unsigned char>(c)]; })) {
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
    buffer_ += dialect_.crlf ? "\r\n" : "\n";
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
