// Files in the encodings spreadsheets write: what the decoding source hands
// on, and that the encoding sink writes back the very bytes that came, however
// the reads and writes cut them.

#include "batch/encodings.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/memory_files.hpp"

namespace tarifolux::batch {
namespace {

using testing::MemorySink;
using testing::MemorySource;

std::string decodeAll(std::string_view bytes, std::size_t chunk, Encoding& encoding) {
    MemorySource raw(bytes, chunk);
    DecodingSource source(raw);
    encoding = source.encoding();
    std::string text;
    char buffer[7];
    for (std::size_t n; (n = source.read(buffer, chunk < sizeof buffer ? chunk : sizeof buffer)) > 0;) {
        text.append(buffer, n);
    }
    return text;
}

std::string encodeAll(std::string_view text, Encoding encoding, std::size_t piece) {
    MemorySink raw;
    EncodingSink sink(raw, encoding);
    for (std::size_t at = 0; at < text.size(); at += piece) {
        sink.write(text.substr(at, piece));
    }
    return raw.bytes;
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    Encoding encoding;
    std::string text;  // as UTF-8
};

std::string allBytes() {
    std::string bytes;
    for (int b = 1; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}

TEST(Encodings, DecodeAndWriteBackTheSameBytes) {
    const std::vector<EncodingCase> cases{
        {"UTF-8 passes as it is, its mark too", "\xEF\xBB\xBFH\xC3\xB6he;1\n", Encoding::Utf8,
         "\xEF\xBB\xBFH\xC3\xB6he;1\n"},
        {"ASCII is UTF-8", "a;b\n", Encoding::Utf8, "a;b\n"},
        {"Windows-1252", "H\xF6he \x80;\x84x\x93\n", Encoding::Windows1252,
         "Höhe €;„x“\n"},
        {"every byte of Windows-1252", allBytes(), Encoding::Windows1252, ""},
        {"UTF-16 little endian, a pair and a lone surrogate",
         std::string("\xFF\xFE" "a\0\xF6\0=\0=\xD8\x70\xDD\x00\xDC\n\0", 16), Encoding::Utf16LE,
         "aö=🕰\xED\xB0\x80\n"},
        {"UTF-16 big endian", std::string("\xFE\xFF\0a\0\xF6\xD8=\xDDp\0\n", 12),
         Encoding::Utf16BE, "aö🕰\n"},
    };
    for (const EncodingCase& c : cases) {
        for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                                  std::size_t{1} << 20}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(chunk));
            Encoding encoding{};
            const std::string text = decodeAll(c.bytes, chunk, encoding);
            EXPECT_EQ(encoding, c.encoding);
            if (!c.text.empty()) {
                EXPECT_EQ(text, c.text);
            }
            EXPECT_EQ(encodeAll(text, encoding, chunk), c.bytes);
        }
    }
}

TEST(Encodings, TheStartDecidesAndACharacterCutByItStaysUtf8) {
    // "ö" across the end of the window that decides.
    std::string bytes(kEncodingWindow - 1, 'a');
    bytes += "\xC3\xB6 and more";
    Encoding encoding{};
    EXPECT_EQ(decodeAll(bytes, 1 << 20, encoding), bytes);
    EXPECT_EQ(encoding, Encoding::Utf8);

    // A byte that is no UTF-8 within the window: Windows-1252.
    bytes[kEncodingWindow - 10] = '\xFF';
    decodeAll(bytes, 1 << 20, encoding);
    EXPECT_EQ(encoding, Encoding::Windows1252);

    // Beyond the window it no longer counts.
    std::string later(kEncodingWindow + 10, 'a');
    later += '\xFF';
    EXPECT_EQ(decodeAll(later, 4096, encoding), later);
    EXPECT_EQ(encoding, Encoding::Utf8);
}

TEST(Encodings, AHalfUnitAtTheEndOfUtf16IsAReplacementCharacter) {
    Encoding encoding{};
    EXPECT_EQ(decodeAll(std::string("\xFF\xFE" "a\0b", 5), 3, encoding), "a\xEF\xBF\xBD");
}

TEST(Encodings, AChosenEncodingIsTakenAndUnmarkedUtf16IsNoticed) {
    struct Chosen {
        const char* name;
        std::string bytes;
        std::optional<Encoding> chosen;
        Encoding encoding;
        bool unmarkedUtf16;
        std::string text;
    };
    const std::vector<Chosen> cases{
        {"UTF-8 read as Windows-1252", "H\xC3\xB6he\n", Encoding::Windows1252,
         Encoding::Windows1252, false, "HÃ¶he\n"},
        {"Windows-1252 read as UTF-8, bytes as they are", "H\xF6he\n", Encoding::Utf8,
         Encoding::Utf8, false, "H\xF6he\n"},
        {"UTF-16 without a mark, little-endian", std::string("a\0;\0\xF6\0\n\0", 8), std::nullopt,
         Encoding::Windows1252, true, ""},
        {"ASCII in UTF-16 without a mark", std::string("a\0;\0b\0\n\0", 8), std::nullopt,
         Encoding::Utf8, true, ""},
        {"the same with its encoding chosen", std::string("a\0;\0\xF6\0\n\0", 8),
         Encoding::Utf16LE, Encoding::Utf16LE, false, "a;ö\n"},
        {"UTF-16 big-endian without a mark", std::string("\0a\0;\0\xF6\0\n", 8), std::nullopt,
         Encoding::Windows1252, true, ""},
        {"UTF-16 chosen: a big-endian mark decides", std::string("\xFE\xFF\0a\0\n", 6),
         Encoding::Utf16LE, Encoding::Utf16BE, false, "a\n"},
        {"text with a NUL is no UTF-16", std::string("Start\0preis;Titel\n1;a\n", 21), std::nullopt,
         Encoding::Utf8, false, ""},
    };
    for (const Chosen& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySource raw(c.bytes, 3);
        DecodingSource source(raw, c.chosen);
        EXPECT_EQ(source.encoding(), c.encoding);
        EXPECT_EQ(source.looksLikeUnmarkedUtf16(), c.unmarkedUtf16);
        if (!c.text.empty()) {
            std::string text;
            char buffer[5];
            for (std::size_t n; (n = source.read(buffer, sizeof buffer)) > 0;) {
                text.append(buffer, n);
            }
            EXPECT_EQ(text, c.text);
        }
    }
}

}  // namespace
}  // namespace tarifolux::batch
