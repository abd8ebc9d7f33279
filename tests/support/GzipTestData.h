#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace game::testing {

// Plain Base64 with padding, written independently of the code under test.
inline std::string Base64(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// A gzip stream of `prefix` followed by `blanks` spaces, made in pieces so the test never holds
// the inflated text: a small file that inflates to a huge one.
inline std::string GzipOfBlanks(const std::string& prefix, std::size_t blanks) {
    z_stream s{};
    EXPECT_EQ(deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out;
    std::string buffer(1 << 16, '\0');
    const auto push = [&](const char* data, std::size_t size, int flush) {
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        s.avail_in = static_cast<uInt>(size);
        do {
            s.next_out = reinterpret_cast<Bytef*>(buffer.data());
            s.avail_out = static_cast<uInt>(buffer.size());
            deflate(&s, flush);
            out.append(buffer.data(), buffer.size() - s.avail_out);
        } while (s.avail_out == 0);
    };
    push(prefix.data(), prefix.size(), Z_NO_FLUSH);
    const std::string chunk(1 << 20, ' ');
    for (std::size_t left = blanks; left > 0;) {
        const std::size_t n = std::min(left, chunk.size());
        left -= n;
        push(chunk.data(), n, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    }
    deflateEnd(&s);
    return out;
}

// The stored form ("GZIP:" + Base64) of such a stream.
inline std::string StoredGzipOfBlanks(const std::string& prefix, std::size_t blanks) {
    return "GZIP:" + Base64(GzipOfBlanks(prefix, blanks));
}

}  // namespace game::testing
