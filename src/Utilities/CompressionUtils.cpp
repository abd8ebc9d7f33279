/*
 * Packs save texts into a prefixed one-line form and unpacks them again. Writing runs the text
 * through gzip and then Base64 and puts the header in front; reading checks the header, then
 * undoes the two steps in reverse order. The helpers report failure with an empty optional, and
 * the two public conversions turn that into returning their input unchanged. No state is shared
 * between calls.
 */
#include "Utilities/CompressionUtils.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <optional>

namespace game {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to unsigned bytes matter: where char is signed, a byte of 0x80 or more would
        // otherwise spread its sign bits over the other bytes.
        std::uint32_t n = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    // One left-over byte becomes two characters and "==", two bytes become three characters and
    // "=", so the length is always a multiple of four.
    if (std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t n = std::uint8_t(bytes[i]) << 16;
        if (rest == 2) n |= std::uint8_t(bytes[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // -1 marks characters outside the alphabet. "=" is one of them, so padding anywhere but in the
    // counted end positions is refused.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

// Strict: whole quads, padding only at the very end, no blanks or line breaks, no stray bits.
std::optional<std::string> DecodeBase64(std::string_view text) {
    static constexpr auto table = MakeDecodeTable();
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::uint32_t n = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            if (last && j >= 4 - padding) {
                // A padding place adds six zero bits, which keeps the real bits at the same
                // positions as in a full quad.
                n <<= 6;
                continue;
            }
            const std::int8_t v = table[static_cast<std::uint8_t>(c)];
            if (v < 0) return std::nullopt;
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        // Bits that belong to no output byte must be zero, so each byte string has just one
        // accepted spelling: "QQ==" decodes to "A", while "QR==" has a stray bit and is refused.
        if (last && padding == 2 && (n & 0xFFFF) != 0) return std::nullopt;
        if (last && padding == 1 && (n & 0xFF) != 0) return std::nullopt;
        out += static_cast<char>((n >> 16) & 0xFF);
        if (!(last && padding == 2)) out += static_cast<char>((n >> 8) & 0xFF);
        if (!(last && padding >= 1)) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

std::optional<std::string> Gzip(std::string_view bytes) {
    z_stream stream{};
    // 31 is zlib's largest window, 15 bits, plus 16 to ask for a gzip wrapper in place of the zlib
    // one.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    std::string out;
    // deflateBound gives room for the worst case, so a single Z_FINISH call can complete the
    // stream; any result but Z_STREAM_END counts as failure. It needs the initialised stream,
    // hence the order.
    out.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    out.resize(produced);
    return out;
}

// Reads one or more concatenated gzip members; anything else after a member is an error.
std::optional<std::string> Gunzip(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, 31) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    std::array<char, 64 * 1024> chunk;
    bool ok = false;
    while (true) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - stream.avail_out;
        // Stop at the cap, before the text grows any further.
        if (produced > CompressionUtils::k_MaxDecompressedBytes - out.size()) break;
        out.append(chunk.data(), produced);
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0) {
                ok = true;
                break;
            }
            // The reset keeps the input position, so the next round starts reading right behind
            // the finished member.
            if (inflateReset(&stream) != Z_OK) break;
            continue;
        }
        if (result != Z_OK) break;  // damaged data, or input ended before the stream did
        // All input is used and the chunk still has room, so no more output is pending and the
        // stream was cut short. A full chunk may hide pending output and needs another round.
        if (stream.avail_in == 0 && stream.avail_out != 0) break;
    }
    inflateEnd(&stream);
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace

std::string CompressionUtils::CompressJson(std::string_view jsonString) {
    if (jsonString.empty()) return std::string(jsonString);
    // Past the cap the compressed form could not be read back: such a text stays plain.
    if (jsonString.size() > k_MaxDecompressedBytes) return std::string(jsonString);
    auto gz = Gzip(jsonString);
    if (!gz) return std::string(jsonString);
    return std::string(k_CompressedHeader) + EncodeBase64(*gz);
}

// Any failure returns the whole input, header included, so a caller can tell a failed read by
// IsCompressedData still being true for the result.
std::string CompressionUtils::DecompressJson(std::string_view compressedString) {
    if (!IsCompressedData(compressedString)) return std::string(compressedString);
    std::string_view body = compressedString.substr(k_CompressedHeader.size());
    // zlib counts its input in a 32-bit field; the decoded bytes are fewer than the characters of
    // the body, so this check keeps the count in Gunzip from being cut off.
    if (body.size() > 0xFFFFFFFFu) return std::string(compressedString);
    auto bytes = DecodeBase64(body);
    if (!bytes) return std::string(compressedString);
    auto text = Gunzip(*bytes);
    if (!text) return std::string(compressedString);
    return *text;
}

bool CompressionUtils::IsCompressedData(std::string_view data) {
    return data.size() >= k_CompressedHeader.size() && data.substr(0, k_CompressedHeader.size()) == k_CompressedHeader;
}

void CompressionUtils::LogCompressionRatio(std::string_view text, std::string_view compressed) {
    // A hook for measuring during development; it deliberately reports nothing.
    if (text.empty() || compressed.empty()) return;
    [[maybe_unused]] const std::size_t before = text.size();
    [[maybe_unused]] const std::size_t after = compressed.size();
}

}  // namespace game
