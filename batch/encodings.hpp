#pragma once

// The encodings spreadsheets write a CSV file in. A file is read as UTF-8
// whatever it is written in, and the result written back in the file's own
// encoding, so that everything between works on UTF-8 alone.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/csv.hpp"

namespace tarifolux::batch {

enum class Encoding {
    Utf8,         // with or without its byte-order mark
    Windows1252,  // "Westeuropa (Windows-1252)", German Excel's plain CSV
    Utf16LE,      // with its byte-order mark FF FE (Excel's "Unicode-Text"), or chosen
    Utf16BE,      // with its byte-order mark FE FF
};

// The encoding of a name as --kodierung takes it, in any case: "utf-8",
// "windows-1252" or "utf-16" (which is little-endian without a byte-order
// mark); nothing for any other name.
std::optional<Encoding> encodingNamed(std::string_view name);

// How much of a file's start tells whether it is UTF-8.
inline constexpr std::size_t kEncodingWindow = 64 * 1024;

// Hands out a source's text as UTF-8. It reads the start of the source at
// once to tell the encoding: a UTF-16 byte-order mark makes it UTF-16; else
// a UTF-8 byte-order mark, or a start that is valid UTF-8 (a character cut
// off at its end aside), makes it UTF-8, which passes as it is; anything
// else is Windows-1252. An encoding chosen by the caller is taken instead
// (UTF-16 in the order of its byte-order mark, without one little-endian).
// Decoding loses nothing: every byte of Windows-1252 and every UTF-16 code
// unit (a lone surrogate too) has its UTF-8 form, which EncodingSink turns
// back into the same bytes. The UTF-16 byte-order mark is not handed on; a
// UTF-8 one is, as part of the text.
class DecodingSource : public ByteSource {
public:
    explicit DecodingSource(ByteSource& raw, std::optional<Encoding> chosen = std::nullopt);
    Encoding encoding() const { return encoding_; }
    // Whether the start, without a byte-order mark and no encoding chosen,
    // looks like UTF-16: a zero byte in every other place where ASCII text
    // would be.
    bool looksLikeUnmarkedUtf16() const { return unmarkedUtf16_; }
    std::size_t read(char* buffer, std::size_t size) override;

private:
    void decode(std::string_view bytes, bool last);

    ByteSource& raw_;
    Encoding encoding_ = Encoding::Utf8;
    bool unmarkedUtf16_ = false;
    std::vector<char> start_;  // the start as read, until handed out or decoded
    std::size_t startPos_ = 0;
    bool rawEnd_ = false;
    std::string decoded_;
    std::size_t decodedPos_ = 0;
    std::string carry_;  // bytes of a UTF-16 unit or pair cut off by a read
    std::vector<char> rawBuffer_;
};

class EncodingSink : public ByteSink {
public:
    EncodingSink(ByteSink& raw, Encoding encoding) : raw_(raw), encoding_(encoding) {}
    void write(std::string_view utf8) override;

private:
    ByteSink& raw_;
    Encoding encoding_;
    bool started_ = false;
    std::string carry_;  // a character cut off by the end of a write
    std::string encoded_;
};

}  // namespace tarifolux::batch
