#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The stored form of save texts: "GZIP:" + Base64 (one line, with padding) of a gzip stream of
// the UTF-8 text. Text without the prefix is plain JSON and passes through, so older or
// uncompressed files still read. Nothing here throws: a failure gives back the input.
class CompressionUtils {
public:
    static constexpr std::string_view k_CompressedHeader = "GZIP:";
    // The longest text a stored value may inflate to. A whole save is a few hundred kilobytes, so
    // a value that inflates past this is damaged (or hostile) and is never inflated further; a
    // text this long is stored plain instead, so whatever is written always reads back.
    static constexpr std::size_t k_MaxDecompressedBytes = std::size_t(8) << 20;

    static std::string CompressJson(std::string_view jsonString);
    static std::string DecompressJson(std::string_view compressedString);
    static bool IsCompressedData(std::string_view data);
    static void LogCompressionRatio(std::string_view text, std::string_view compressed);

    // Nullable forms: an absent text stays absent.
    template <std::same_as<std::optional<std::string>> T>
    static T CompressJson(const T& jsonString) {
        return jsonString ? T(CompressJson(std::string_view(*jsonString))) : T();
    }
    template <std::same_as<std::optional<std::string>> T>
    static T DecompressJson(const T& compressedString) {
        return compressedString ? T(DecompressJson(std::string_view(*compressedString))) : T();
    }
    template <std::same_as<std::optional<std::string>> T>
    static bool IsCompressedData(const T& data) {
        return data && IsCompressedData(std::string_view(*data));
    }
};

}  // namespace game
