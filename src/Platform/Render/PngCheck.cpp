/*
 * Walks a PNG chunk by chunk from the signature to IEND and returns the first problem found, or
 * nothing when the chain is whole. It checks lengths, type letters, IHDR coming first and CRCs,
 * but does not decompress the image data. Bytes after IEND are not examined.
 */
#include "Platform/Render/PngCheck.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

namespace game::platform {

namespace {

// The caller guarantees four bytes from `at`. The uint8_t casts stop a signed char from
// sign-extending; 00 00 01 02 reads as 258.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

bool IsChunkLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::optional<std::string> PngCheck::Problem(std::string_view bytes) {
    if (!IsPng(bytes)) return "no PNG signature";
    std::size_t at = Signature.size();
    bool first = true;
    while (true) {
        // Length (4), type (4), data (length), CRC (4).
        if (bytes.size() - at < 8) return fmt::format("cut before the chunk at byte {}", at);
        const std::uint32_t length = BigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length > 0x7fffffffu) return fmt::format("a chunk length past the limit at byte {}", at);
        for (char c : type)
            if (!IsChunkLetter(c)) return fmt::format("no chunk type at byte {}", at);
        if (first && type != "IHDR") return "the first chunk is not IHDR";
        // Compares against the bytes left, so no sum can run past the buffer; the CRC reads below
        // depend on it.
        if (bytes.size() - at - 8 < std::size_t{length} + 4)
            return fmt::format("cut inside its {} chunk at byte {}", type, at);
        const auto* covered = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
        uLong crc = crc32(0L, Z_NULL, 0);
        // The CRC covers the type and the data.
        for (std::size_t left = std::size_t{length} + 4, done = 0; left > 0;) {
            // zlib counts in uInt, so a long chunk is fed in steps of at most 1 GiB.
            const auto step = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
            crc = crc32(crc, covered + done, step);
            done += step;
            left -= step;
        }
        if (static_cast<std::uint32_t>(crc) != BigEndian32(bytes, at + 8 + length))
            return fmt::format("a CRC error in its {} chunk at byte {}", type, at);
        // Twelve covers the length, type and CRC fields: a 13-byte IHDR at byte 8 puts the next
        // chunk at 33.
        at += std::size_t{length} + 12;
        first = false;
        // The only successful exit, reached after IEND's own CRC has matched.
        if (type == "IEND") return std::nullopt;
    }
}

}  // namespace game::platform
