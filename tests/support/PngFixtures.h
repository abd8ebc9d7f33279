#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace game::testing {

// PNG files made in the test, every chunk with its right CRC, so they pass the chunk check.
namespace PngFixtures {

inline void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

inline void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string covered = std::string(type, 4) + data;
    out += covered;
    PutBigEndian(out, static_cast<std::uint32_t>(
                          crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(covered.data()), static_cast<uInt>(covered.size()))));
}

inline std::string Ihdr(std::uint32_t width, std::uint32_t height) {
    std::string data;
    PutBigEndian(data, width);
    PutBigEndian(data, height);
    data += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    return data;
}

// A header of the given size and nothing to decode: a few dozen bytes that claim any size.
inline std::string HeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", Ihdr(width, height));
    PutChunk(png, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));  // an empty zlib stream
    PutChunk(png, "IEND", "");
    return png;
}

// A whole, valid picture of transparent black: small on disk whatever its size, as zeros pack.
inline std::string Transparent(std::uint32_t width, std::uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", Ihdr(width, height));
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    const std::vector<Bytef> row(static_cast<std::size_t>(width) * 4 + 1, 0);  // filter byte, then pixels
    std::string packed;
    std::vector<Bytef> buffer(1 << 16);
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = const_cast<Bytef*>(row.data());
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        int result = Z_OK;
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (last ? result == Z_OK : z.avail_out == 0);
    }
    deflateEnd(&z);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

}  // namespace PngFixtures

}  // namespace game::testing
