/*
 * Converts a listing file's bytes to UTF-8 for reading, and UTF-8 back to the file's encoding for
 * writing. DecodingSource reads up to kEncodingWindow bytes when it is built and picks the
 * encoding from a byte-order mark, the caller's choice, or whether that start is valid UTF-8. Its
 * read() then hands out that start first. After that, UTF-8 comes straight from the raw source,
 * while other encodings are read in kRawBuffer chunks and decoded into decoded_. EncodingSink does
 * the reverse, holding a UTF-8 character split across writes in its carry_ until the next write.
 */
#include "batch/encodings.hpp"

#include <algorithm>
#include <cstring>

#include "runtime/text.hpp"

namespace tarifolux::batch {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";
// Size of each raw read for a source that must be decoded.
constexpr std::size_t kRawBuffer = 32 * 1024;

// Whether the bytes are valid UTF-8, but for a character cut off at their
// end when more is to come.
bool validStart(std::string_view bytes, bool whole) {
    if (!whole) {
        // A last character whose lead byte announces more bytes than are left
        // is cut off by the window and left out; any other last bytes count.
        std::size_t lead = bytes.size();
        // Walks back over at most three continuation bytes (10xxxxxx) to find the lead byte of the
        // last character.
        for (std::size_t back = 0; back < 3 && lead > 0; ++back) {
            if ((static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) != 0x80) {
                break;
            }
            --lead;
        }
        if (lead > 0) {
            const std::size_t length = utf8Length(static_cast<unsigned char>(bytes[lead - 1]));
            // For example, if the bytes end in E2 82 and utf8Length gives 3 for E2, only 2 bytes
            // remain, so both are dropped before validation.
            if (length > bytes.size() - (lead - 1)) {
                bytes = bytes.substr(0, lead - 1);
            }
        }
    }
    return isValidUtf8(bytes);
}

// Whether bytes without a byte-order mark look like UTF-16: in at least
// half of their units one byte is zero, always the same one, and the other
// never is.
bool looksLikeUtf16(std::string_view bytes) {
    std::size_t zeroFirst = 0;
    std::size_t zeroSecond = 0;
    const std::size_t units = bytes.size() / 2;
    // Counts zeros in each half of every two-byte unit; an odd last byte is ignored. For "a\0b\0"
    // this gives zeroFirst 0 and zeroSecond 2, against 2 units.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        zeroFirst += bytes[i] == '\0';
        zeroSecond += bytes[i + 1] == '\0';
    }
    // units > 0 keeps an empty or one-byte start from counting as UTF-16, because 0 >= 0 would
    // otherwise pass.
    return units > 0 && (zeroFirst == 0 || zeroSecond == 0) &&
           2 * (zeroFirst + zeroSecond) >= units;
}

}  // namespace

std::optional<Encoding> encodingNamed(std::string_view name) {
    // Only ASCII letters are lowered, which is enough for the three names compared below.
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    if (lower == "utf-8") {
        return Encoding::Utf8;
    }
    if (lower == "windows-1252") {
        return Encoding::Windows1252;
    }
    if (lower == "utf-16") {
        return Encoding::Utf16LE;
    }
    return std::nullopt;
}

DecodingSource::DecodingSource(ByteSource& raw, std::optional<Encoding> chosen)
    : raw_(raw), start_(kEncodingWindow) {
    std::size_t got = 0;
    // A source may return fewer bytes than asked for, so reading repeats until the window is full
    // or a read returns 0.
    while (got < start_.size()) {
        const std::size_t n = raw_.read(start_.data() + got, start_.size() - got);
        if (n == 0) {
            rawEnd_ = true;
            break;
        }
        got += n;
    }
    start_.resize(got);
    const std::string_view start(start_.data(), start_.size());
    // UTF-16 marks are looked for only when no encoding was chosen or UTF-16 was chosen. A chosen
    // UTF-8 or Windows-1252 keeps FF FE as text.
    const bool utf16 = !chosen || *chosen == Encoding::Utf16LE || *chosen == Encoding::Utf16BE;
    if (utf16 && start.starts_with(kUtf16LEMark)) {
        encoding_ = Encoding::Utf16LE;
        startPos_ = kUtf16LEMark.size();
    } else if (utf16 && start.starts_with(kUtf16BEMark)) {
        encoding_ = Encoding::Utf16BE;
        startPos_ = kUtf16BEMark.size();
    } else if (chosen) {
        encoding_ = *chosen;
    } else if (start.starts_with(kUtf8Mark) || validStart(start, rawEnd_)) {
        encoding_ = Encoding::Utf8;
        unmarkedUtf16_ = looksLikeUtf16(start);
    } else {
        encoding_ = Encoding::Windows1252;
        unmarkedUtf16_ = looksLikeUtf16(start);
    }
}

void DecodingSource::decode(std::string_view bytes, bool last) {
    if (encoding_ == Encoding::Windows1252) {
        for (char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                decoded_ += c;
            } else {
                appendUtf8(decoded_, windows1252Character(byte));
            }
        }
        return;
    }
    // UTF-16: whole units, and a high surrogate only with what follows it.
    carry_.append(bytes);
    const bool little = encoding_ == Encoding::Utf16LE;
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(carry_[i]);
        const auto b = static_cast<unsigned char>(carry_[i + 1]);
        // Little-endian bytes 41 00 give unit 0x0041; big-endian bytes 00 41 give the same unit.
        return little ? (b << 8 | a) : (a << 8 | b);
    };
    std::size_t i = 0;
    while (i + 2 <= carry_.size()) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate at the end of the buffered bytes stays in carry_ until more bytes
            // arrive, unless this is the last call.
            if (i + 4 > carry_.size() && !last) {
                break;  // its partner may come with the next read
            }
            if (i + 4 <= carry_.size()) {
                const char32_t low = unitAt(i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // For example, D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600.
                    appendUtf8(decoded_, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    i += 4;
                    continue;
                }
            }
        }
        appendUtf8(decoded_, unit);  // a lone surrogate keeps its code
        i += 2;
    }
    // Whatever was not consumed stays in carry_: an odd byte, or a held high surrogate with its
    // bytes.
    carry_.erase(0, i);
    if (last && !carry_.empty()) {
        appendUtf8(decoded_, 0xFFFD);  // half a unit at the very end
        carry_.clear();
    }
}

std::size_t DecodingSource::read(char* buffer, std::size_t size) {
    if (encoding_ == Encoding::Utf8) {
        if (startPos_ < start_.size()) {
            const std::size_t n = std::min(size, start_.size() - startPos_);
            std::memcpy(buffer, start_.data() + startPos_, n);
            startPos_ += n;
            return n;
        }
        return rawEnd_ ? 0 : raw_.read(buffer, size);
    }
    // One decode can produce nothing (only a held surrogate), so reading repeats until there is
    // text to hand out or the source ends.
    while (decodedPos_ == decoded_.size()) {
        decoded_.clear();
        decodedPos_ = 0;
        if (startPos_ < start_.size()) {
            decode(std::string_view(start_.data() + startPos_, start_.size() - startPos_), rawEnd_);
            startPos_ = start_.size();
            // The window is released once decoded; startPos_ now equals its old size, so this
            // branch is not taken again.
            start_ = {};
            continue;
        }
        if (rawEnd_) {
            return 0;
        }
        rawBuffer_.resize(kRawBuffer);
        const std::size_t n = raw_.read(rawBuffer_.data(), rawBuffer_.size());
        // A read of 0 marks the end, and decode is then told to flush what it holds in carry_.
        rawEnd_ = n == 0;
        decode(std::string_view(rawBuffer_.data(), n), rawEnd_);
    }
    const std::size_t n = std::min(size, decoded_.size() - decodedPos_);
    std::memcpy(buffer, decoded_.data() + decodedPos_, n);
    decodedPos_ += n;
    return n;
}

void EncodingSink::write(std::string_view utf8) {
    if (encoding_ == Encoding::Utf8) {
        raw_.write(utf8);
        return;
    }
    encoded_.clear();
    // The UTF-16 mark goes out once, before the first encoded bytes.
    if (!started_) {
        started_ = true;
        if (encoding_ == Encoding::Utf16LE) {
            encoded_ += kUtf16LEMark;
        } else if (encoding_ == Encoding::Utf16BE) {
            encoded_ += kUtf16BEMark;
        }
    }
    std::string_view text = utf8;
    std::string joined;
    if (!carry_.empty()) {
        joined = carry_ + std::string(utf8);
        carry_.clear();
        text = joined;
    }
    const auto unit = [this](char32_t u) {
        const auto high = static_cast<char>(u >> 8);
        const auto low = static_cast<char>(u & 0xFF);
        if (encoding_ == Encoding::Utf16LE) {
            encoded_ += low;
            encoded_ += high;
        } else {
            encoded_ += high;
            encoded_ += low;
        }
    };
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text[0]);
        // ASCII bytes are the same in Windows-1252; for UTF-16 they still go through the character
        // path to become two-byte units.
        if (c < 0x80 && encoding_ == Encoding::Windows1252) {
            encoded_ += text[0];
            text.remove_prefix(1);
            continue;
        }
        const auto character = firstUtf8Character(text, true);
        if (!character) {
            // A character cut off by the end of this write waits for the next.
            if (text.size() < utf8Length(c)) {
                carry_ = std::string(text);
                break;
            }
            if (encoding_ == Encoding::Windows1252) {
                encoded_ += '?';
            } else {
                unit(0xFFFD);
            }
            text.remove_prefix(1);
            continue;
        }
        const char32_t code = character->code;
        text.remove_prefix(character->length);
        if (encoding_ == Encoding::Windows1252) {
            const auto byte = windows1252Byte(code);
            // A character Windows-1252 cannot hold is written as '?'.
            encoded_ += byte ? static_cast<char>(*byte) : '?';
        } else if (code >= 0x10000) {
            // For example, 0x1F600 becomes units D83D and DE00, the reverse of decoding.
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
    }
    // A write that only filled carry_ sends nothing to the raw sink.
    if (!encoded_.empty()) {
        raw_.write(encoded_);
    }
}

}  // namespace tarifolux::batch
