#include "Platform/Assets/ImageAsset.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace game::platform {
namespace {

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

}  // namespace

std::shared_ptr<ImageAsset> ImageAsset::FromFile(const AssetFile& file) {
    // Signature (8), then the IHDR chunk: length (4) "IHDR" (4) width (4) height (4).
    constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
    const std::string_view bytes = file.bytes;
    if (bytes.size() < 33 || bytes.substr(0, 8) != signature || bytes.substr(12, 4) != "IHDR")
        throw std::runtime_error(file.path.string() + " is not a PNG image");
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    // PNG allows up to 2^31-1; anything past what a texture can hold is a broken file for us.
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        throw std::runtime_error(file.path.string() + " has an unusable image size");
    return std::make_shared<ImageAsset>(file.address, file.bytes, static_cast<int>(width), static_cast<int>(height));
}

}  // namespace game::platform
