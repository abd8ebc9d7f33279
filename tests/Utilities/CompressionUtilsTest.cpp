/*
 * Checks the text form of compressed saves: the prefix GZIP: followed by base64 of a gzip stream.
 * Texts make round trips through CompressJson and DecompressJson, while the helpers here take the
 * encoder's output apart, damage it and wrap it again, so the decoder also meets input the encoder
 * does not write. The rule behind the failure cases is that DecompressJson hands its input back
 * unchanged, prefix included, when it cannot decode it. Streams with other settings are made by
 * calling zlib directly.
 */
#include "Utilities/CompressionUtils.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <zlib.h>

#include "support/GzipTestData.h"
#include "support/TestFolder.h"

using game::CompressionUtils;
using game::testing::Base64;
using game::testing::GzipOfBlanks;

namespace {

// Cuts by length without looking for the prefix, so the caller must know it is there; substr
// throws std::out_of_range on a text shorter than the prefix.
std::string Base64Part(const std::string& compressed) { return compressed.substr(CompressionUtils::k_CompressedHeader.size()); }

// Decodes by the book, leniently, to look inside what the encoder wrote.
std::string DecodeForInspection(const std::string& base64) {
    // A character's index in this string is its 6-bit value.
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : base64) {
        if (c == '=') break;
        // Old bits may run off the top of the buffer, which is harmless because only the lowest,
        // not yet written bits are read. A character outside the alphabet would set every bit, so
        // the input has to be valid base64.
        buffer = (buffer << 6) | static_cast<unsigned>(alphabet.find(c));
        bits += 6;
        // Traced with "QQ==": Q is 16, so two of them give 16 * 64 + 16 = 1040 in 12 bits.
        // Shifting out the 4 spare bits leaves 65, the letter A, and the padding then ends the
        // loop.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

// A gzip stream from zlib with other settings than ours, optionally with a file name in its header.
std::string ForeignGzip(const std::string& text, int level, const char* fileName) {
    // Zeroed because zlib reads the allocator fields during initialisation, and null there selects
    // its own allocator.
    z_stream s{};
    // Window bits of 31 are 15 for the largest window plus 16, which asks zlib for a gzip wrapper
    // instead of its own format.
    EXPECT_EQ(deflateInit2(&s, level, Z_DEFLATED, 31, 9, Z_FILTERED), Z_OK);
    gz_header header{};
    std::string name = fileName ? fileName : "";
    if (fileName) {
        // zlib keeps pointers to the header and the name and reads them only when deflate writes
        // the header, so both must outlive that call. The header can be set only after the stream
        // is initialised and before the first deflate.
        header.name = reinterpret_cast<Bytef*>(name.data());
        deflateSetHeader(&s, &header);
    }
    // Sized for the worst case with room to spare, because the single Z_FINISH call below must fit
    // the whole stream to return Z_STREAM_END.
    std::string out(deflateBound(&s, text.size()) + 64, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    s.avail_in = static_cast<uInt>(text.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// Mixes multi-byte characters, escaped line breaks that stay as backslashes and letters, and real
// line breaks, so a conversion of either kind would show up in a comparison.
const std::string kSaveText =
    "{\"_systemStorage\":{\"name\":\"ルヴィ\",\"note\":\"방송 직播 直播 繁體\"},\n\"lines\":\"one\\r\\ntwo\n three\"}";

TEST(CompressionUtils, RoundTripGivesTheTextBackExactly) {
    std::string large;
    for (int i = 0; i < 5000; ++i) large += "{\"cell\":" + std::to_string(i) + ",\"名\":\"建物\"},";
    // The explicit length of 10 keeps the part after the embedded NUL (3 + 1 + 6 characters). The
    // bare prefix is here as plain text: it must be compressed like any other and not be mistaken
    // for finished output.
    const std::string texts[] = {kSaveText, "x", "\n", "GZIP:", "{\"a\":1}", large, std::string("nul\0inside", 10)};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        const std::string compressed = CompressionUtils::CompressJson(text);
        EXPECT_TRUE(CompressionUtils::IsCompressedData(compressed));
        EXPECT_EQ(CompressionUtils::DecompressJson(compressed), text);
    }
}

TEST(CompressionUtils, CompressedTextIsPrefixedOneLineBase64OfADefaultGzipMember) {
    const std::string compressed = CompressionUtils::CompressJson(kSaveText);
    ASSERT_EQ(compressed.rfind("GZIP:", 0), 0u);
    const std::string base64 = Base64Part(compressed);
    EXPECT_EQ(base64.size() % 4, 0u);
    EXPECT_EQ(base64.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    const std::string bytes = DecodeForInspection(base64);
    // A gzip member has a 10-byte header and an 8-byte trailer, so 18 is the least possible size.
    // The assertion also guards the indexing below.
    ASSERT_GE(bytes.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x1F);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x8B);
    EXPECT_EQ(bytes[2], 8);  // deflate
    EXPECT_EQ(bytes[3], 0);  // no file name, no comment
    EXPECT_EQ(bytes[8], 0);  // extra flags: neither the fastest nor the best level, so the default
}

TEST(CompressionUtils, EmptyAndAbsentTextsPassThrough) {
    EXPECT_EQ(CompressionUtils::CompressJson(""), "");
    EXPECT_EQ(CompressionUtils::DecompressJson(""), "");
    // An absent text stays absent and does not turn into an empty one.
    EXPECT_EQ(CompressionUtils::CompressJson(std::optional<std::string>()), std::nullopt);
    EXPECT_EQ(CompressionUtils::DecompressJson(std::optional<std::string>()), std::nullopt);
    EXPECT_FALSE(CompressionUtils::IsCompressedData(std::optional<std::string>()));
    EXPECT_FALSE(CompressionUtils::IsCompressedData(""));
    EXPECT_EQ(CompressionUtils::DecompressJson(CompressionUtils::CompressJson(std::optional<std::string>("ルヴィ"))),
              std::optional<std::string>("ルヴィ"));
}

TEST(CompressionUtils, TextsThatAreNotOurCompressedFormComeBackUnchanged) {
    const std::string notGzip = "GZIP:" + Base64("{\"plain\":true} is not a gzip stream");
    const std::string truncated = [] {
        std::string c = CompressionUtils::CompressJson(kSaveText);
        std::string bytes = DecodeForInspection(Base64Part(c));
        // The trailer holds a 4-byte CRC and then a 4-byte length. Cutting 6 bytes leaves the
        // deflate data whole, so this text is rejected only if the decoder insists on a complete
        // trailer.
        return "GZIP:" + Base64(bytes.substr(0, bytes.size() - 6));
    }();
    const std::string corrupted = [] {
        std::string bytes = DecodeForInspection(Base64Part(CompressionUtils::CompressJson(kSaveText)));
        bytes[bytes.size() - 5] ^= 0x40;  // the stored length no longer matches
        return "GZIP:" + Base64(bytes);
    }();
    const std::string withTrailingGarbage = [] {
        std::string bytes = DecodeForInspection(Base64Part(CompressionUtils::CompressJson(kSaveText)));
        // The extra bytes do not start with the gzip magic, so they cannot pass for a second
        // member, which would be legal.
        return "GZIP:" + Base64(bytes + "junk");
    }();
    const std::string valid = CompressionUtils::CompressJson(kSaveText);
    // The entries fail at different stages: at the prefix, in the base64, or in the gzip stream.
    // In "QR==" the R is 17, binary 010001, whose low four bits belong to no byte and are not
    // zero.
    const std::string cases[] = {
        "{\"_bgmVolume\":55}",
        "gzip:" + Base64Part(valid),  // the prefix is case-sensitive
        "GZIP",
        "GZIP:",
        "GZIP:@@@@not base64!",
        "GZIP:" + Base64Part(valid).substr(1),                                      // not whole quads
        "GZIP:" + Base64Part(valid).insert(8, "\n"),                                // a line break inside
        "GZIP:" + Base64Part(valid) + "====",                                       // padding past the end
        "GZIP:" + std::string("QQ=A"),                                              // padding in the middle
        "GZIP:QR==",                                                                // stray bits after the last byte
        notGzip, truncated, corrupted, withTrailingGarbage,
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_EQ(CompressionUtils::DecompressJson(text), text);
    }
    EXPECT_FALSE(CompressionUtils::IsCompressedData("gzip:abc"));
    EXPECT_FALSE(CompressionUtils::IsCompressedData(" GZIP:abc"));
}

TEST(CompressionUtils, GzipStreamsWrittenByOtherEncodersAreRead) {
    EXPECT_EQ(CompressionUtils::DecompressJson("GZIP:" + Base64(ForeignGzip(kSaveText, 9, "SettingData.json"))), kSaveText);
    // Level 0 stores the text without compressing it, so the decoder has to accept stored blocks
    // too.
    EXPECT_EQ(CompressionUtils::DecompressJson("GZIP:" + Base64(ForeignGzip(kSaveText, 0, nullptr))), kSaveText);
    // Two members one after the other, as `cat a.gz b.gz` makes.
    EXPECT_EQ(CompressionUtils::DecompressJson("GZIP:" + Base64(ForeignGzip("{\"a\":", 1, nullptr) + ForeignGzip("1}", 9, "b"))),
              "{\"a\":1}");

    // GNU gzip -9 with the original file name and time stamp in its header.
    const auto folder = game::test::ServicesFixtures() / "compression";
    std::string stored = game::test::ReadWholeFile(folder / "foreign-gzip9-named.txt");
    EXPECT_EQ(CompressionUtils::DecompressJson(stored), game::test::ReadWholeFile(folder / "settings.json"));
}

TEST(CompressionUtils, ATextThatInflatesFarPastAnySaveIsTreatedAsDamaged) {
    // 64 MB of blanks after a valid record: a parser would even accept it.
    const std::string bomb = "GZIP:" + Base64(GzipOfBlanks("{\"a\":1}", std::size_t(64) << 20));
    // The input stays small, so its length gives no hint of the output; the limit has to apply to
    // the inflated size.
    ASSERT_LT(bomb.size(), 400'000u);
    EXPECT_EQ(CompressionUtils::DecompressJson(bomb), bomb);

    // Up to the cap a text still reads.
    const std::size_t fits = CompressionUtils::k_MaxDecompressedBytes - 7;
    EXPECT_EQ(CompressionUtils::DecompressJson("GZIP:" + Base64(GzipOfBlanks("{\"a\":1}", fits))).size(),
              CompressionUtils::k_MaxDecompressedBytes);
    // A text past the cap is stored plain, so what is written always reads back.
    const std::string huge = "{\"a\":1}" + std::string(CompressionUtils::k_MaxDecompressedBytes, ' ');
    const std::string stored = CompressionUtils::CompressJson(huge);
    EXPECT_FALSE(CompressionUtils::IsCompressedData(stored));
    EXPECT_EQ(CompressionUtils::DecompressJson(stored), huge);
}

}  // namespace
